// Test support for the match's tests: held buttons, lines and boards set up by hand.
#include "board_fixtures.h"

#include "match/computer.h"
#include "match/opponent.h"

namespace {

// The key of each input slot, in slot order.
const SDLKey slotKeys[] = {SDLK_LEFT, SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_ESCAPE, SDLK_SPACE};

// The console's button for each input slot, in slot order.
const Uint8 slotButtons[] = {2, 0, 4, 6, 15, 14};

void pressKey(int slot, bool down) {
    pushKey(slotKeys[slot], down);
}

void pressButton(int slot, bool down) {
    pushButton(slotButtons[slot], down);
}

// Releases every slot with `press` and presses those of `held`.
void holdSlots(Held held, void (*press)(int slot, bool down)) {
    for (int slot = 0; slot < 6; slot++) {
        press(slot, false);
    }
    for (int slot = 0; slot < 6; slot++) {
        if (held & (1u << slot)) {
            press(slot, true);
        }
    }
}

} // namespace

void holdOnly(Held held) {
    holdSlots(held, pressKey);
}

void holdButtons(Held held) {
    holdSlots(held, pressButton);
}

Owner &ownerOf(const Line &line) {
    return lineOwner(line.x, line.y, line.vertical);
}

Line latestComputerLine() {
    return {lastCpuX, lastCpuY, lastCpuVertical};
}

std::ostream &operator<<(std::ostream &out, const Line &line) {
    return out << (line.vertical ? "V" : "H") << "(" << line.x << ", " << line.y << ")";
}

bool lineOnBoard(int x, int y, int vertical) {
    const int m = boardMargin;
    const int last = boardLastDot();
    return x >= m && y >= m && x <= last && y <= last && (vertical ? y < last : x < last);
}

bool boxOnBoard(int x, int y) {
    return x >= boardMargin && y >= boardMargin && x < boardLastDot() && y < boardLastDot();
}

int sidesDrawn(int x, int y) {
    return (LineGrid[x][y].horizontal > 0) + (LineGrid[x][y].vertical > 0) +
           (LineGrid[x + 1][y].vertical > 0) + (LineGrid[x][y + 1].horizontal > 0);
}

int linesDrawn() {
    int n = 0;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            n +=
                (LineGrid[x][y].horizontal != OWNER_NONE) + (LineGrid[x][y].vertical != OWNER_NONE);
        }
    }
    return n;
}

void useBoard(int size) {
    boardSize = size;
    boardMargin = (12 - size) / 2;
    resetBoard();
}

void drawSides(int x, int y, const char *sides, Owner owner) {
    for (const char *s = sides; *s; s++) {
        switch (*s) {
        case 't':
            LineGrid[x][y].horizontal = owner;
            break;
        case 'l':
            LineGrid[x][y].vertical = owner;
            break;
        case 'r':
            LineGrid[x + 1][y].vertical = owner;
            break;
        case 'b':
            LineGrid[x][y + 1].horizontal = owner;
            break;
        }
    }
}

void resetForNextRun() {
    resetTestPlatform();
    resetInputState();
    resetComputerState();
    resetOpponent();
    SDL_Event stale;
    while (SDL_PollEvent(&stale)) {
    }
}
