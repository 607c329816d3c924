// The match loop.
#include "match/match.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/opponent.h"
#include "platform/platform.h"
#include "render/board_render.h"
#include "render/score_display.h"
#include "shell/input.h"
#include "shell/lifecycle.h"

int matchRunning;
int markX;
int markY;
int prevCursorX;
int prevCursorY;

namespace {

// The dot under the cursor; always on the board.
int cursorX;
int cursorY;
// 1 while the computer is to move.
int computerTurn;
// Set when the human's current input step claimed a box; cleared at every pass.
int boxClaimed;

bool held(int slot) {
    return InputFlags[slot] == 1;
}

// Move mode: the first held direction, in the order Left, Down, Up, Right, moves the cursor one
// dot, stopping at the board's edge; the mark goes.
void moveCursor() {
    const int last = boardLastDot();
    if (held(INPUT_LEFT)) {
        cursorX = cursorX - 1 < boardMargin ? boardMargin : cursorX - 1;
    } else if (held(INPUT_DOWN)) {
        cursorY = cursorY + 1 > last ? last : cursorY + 1;
    } else if (held(INPUT_UP)) {
        cursorY = cursorY - 1 < boardMargin ? boardMargin : cursorY - 1;
    } else if (held(INPUT_RIGHT)) {
        cursorX = cursorX + 1 > last ? last : cursorX + 1;
    }
    markX = -1;
    markY = -1;
}

// One line the human may draw from the cursor's dot: held direction, bound, and where the line
// and its far end lie relative to the cursor.
struct LineChoice {
    int slot;           // the direction button
    int dx, dy;         // the far end of the line from the cursor's dot
    int cellDx, cellDy; // the dot that holds the line, from the cursor's dot
    int vertical;       // which of its two lines
};

// Line mode tests Left, Up, Down, Right in that order.
const LineChoice lineChoices[] = {
    {INPUT_LEFT, -1, 0, -1, 0, 0},
    {INPUT_UP, 0, -1, 0, -1, 1},
    {INPUT_DOWN, 0, 1, 0, 0, 1},
    {INPUT_RIGHT, 1, 0, 0, 0, 0},
};

// Line mode: the cursor's dot is marked, and the first held direction whose line is on the
// board and free is drawn; a line that claims nothing passes the turn.
void drawFromCursor() {
    const int last = boardLastDot();
    markX = cursorX;
    markY = cursorY;
    for (const LineChoice &choice : lineChoices) {
        const int endX = cursorX + choice.dx;
        const int endY = cursorY + choice.dy;
        if (!held(choice.slot) || endX < boardMargin || endX > last || endY < boardMargin ||
            endY > last) {
            continue;
        }
        const int cellX = cursorX + choice.cellDx;
        const int cellY = cursorY + choice.cellDy;
        if (lineOwner(cellX, cellY, choice.vertical) != OWNER_NONE) {
            continue;
        }
        markX = endX;
        markY = endY;
        if (drawLine(cellX, cellY, choice.vertical, OWNER_HUMAN)) {
            boxClaimed = 1;
        }
        if (boxClaimed == 0) {
            computerTurn = 1;
        }
        return;
    }
}

void drawCursor() {
    SDL_Rect source = SPR_CURSOR;
    SDL_Rect dest = cursorRect(cursorX, cursorY);
    SDL_BlitSurface(spriteSheet, &source, screen, &dest);
}

} // namespace

int runMatch() {
    matchRunning = 1;
    SDL_Rect whole = {0, 0, 320, 240};
    SDL_BlitSurface(boardImage, nullptr, screen, &whole);
    cursorX = CURSOR_START;
    cursorY = CURSOR_START;
    computerTurn = 0;
    boxClaimed = 0;
    drawScores();

    while (matchRunning != 0) {
        boxClaimed = 0;
        pollInput();
        if (computerTurn == 0 && inputStepDue(sysTicks())) {
            prevCursorX = cursorX;
            prevCursorY = cursorY;
            if (held(INPUT_ACTION)) {
                drawFromCursor();
            } else {
                moveCursor();
            }
            if (held(INPUT_QUIT)) {
                matchRunning = 0;
                return 0;
            }
            lastInputTick = sysTicks();
        }
        drawBoard();
        drawCursor();
        sysPresent(screen);
        if (computerTurn == 1 && opponentMove() == 1) {
            computerTurn = 0;
        }
    }
    return 0;
}

void resetMatchState() {
    matchRunning = 0;
    markX = 0;
    markY = 0;
    prevCursorX = 0;
    prevCursorY = 0;
    cursorX = 0;
    cursorY = 0;
    computerTurn = 0;
    boxClaimed = 0;
}
