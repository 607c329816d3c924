// The computer opponent.
#include "match/computer.h"

#include "match/board.h"
#include "platform/platform.h"

int lastCpuX;
int lastCpuY;
int lastCpuVertical;

namespace {

// How many of the four sides of box (x, y) are drawn.
int sidesDrawn(int x, int y) {
    return isDrawn(LineGrid[x][y].horizontal) + isDrawn(LineGrid[x][y].vertical) +
           isDrawn(LineGrid[x + 1][y].vertical) + isDrawn(LineGrid[x][y + 1].horizontal);
}

// The first free line of the board, column by column, each dot's horizontal line before its
// vertical one; false when every line is drawn.
bool findFirstFreeLine(int &x, int &y, int &vertical) {
    const int last = boardLastDot();
    for (x = boardMargin; x <= last; x++) {
        for (y = boardMargin; y <= last; y++) {
            if (x < last && !isDrawn(LineGrid[x][y].horizontal)) {
                vertical = 0;
                return true;
            }
            if (y < last && !isDrawn(LineGrid[x][y].vertical)) {
                vertical = 1;
                return true;
            }
        }
    }
    return false;
}

// One random try: a box of the board and its top (o 0) or left (o 1) side, accepted when that
// side is free and at most one other side of the same box is drawn. The box on the other side
// of the line is not looked at. Returns 1 or 0 for a drawn line's claim, -1 for a rejected try.
int tryRandomLine() {
    const int x = sysRandom() % boardSize + boardMargin;
    const int y = sysRandom() % boardSize + boardMargin;
    const int o = sysRandom() % 2;
    if (isDrawn(lineOwner(x, y, o)) || sidesDrawn(x, y) > 1) {
        return -1;
    }
    return placeComputerLine(x, y, o) ? 1 : 0;
}

} // namespace

bool placeComputerLine(int x, int y, int vertical) {
    const bool claimed = drawLine(x, y, vertical, OWNER_COMPUTER);
    lastCpuX = x;
    lastCpuY = y;
    lastCpuVertical = vertical;
    return claimed;
}

int computerTakeBox() {
    if (sysRandom() % 100 <= CPU_OVERLOOK_LIMIT) {
        return -1;
    }
    const int lastBox = boardLastBox();
    for (int x = boardMargin; x <= lastBox; x++) {
        for (int y = boardMargin; y <= lastBox; y++) {
            if (sidesDrawn(x, y) != 3) {
                continue;
            }
            bool claimed;
            if (!isDrawn(LineGrid[x][y].horizontal)) {
                claimed = placeComputerLine(x, y, 0);
            } else if (!isDrawn(LineGrid[x][y].vertical)) {
                claimed = placeComputerLine(x, y, 1);
            } else if (!isDrawn(LineGrid[x + 1][y].vertical)) {
                claimed = placeComputerLine(x + 1, y, 1);
            } else {
                claimed = placeComputerLine(x, y + 1, 0);
            }
            return claimed ? 1 : 0;
        }
    }
    return -1;
}

int computerMove() {
    int freeX, freeY, freeVertical;
    if (!findFirstFreeLine(freeX, freeY, freeVertical)) {
        return 1;
    }
    int claimed = computerTakeBox();
    for (int tries = 0; claimed < 0 && tries <= CPU_RANDOM_TRY_LIMIT; tries++) {
        claimed = tryRandomLine();
    }
    if (claimed < 0) {
        // The fallback: nothing has been drawn yet, so the line found above is the first free one.
        claimed = placeComputerLine(freeX, freeY, freeVertical) ? 1 : 0;
    }
    return claimed == 1 ? 0 : 1;
}

void resetComputerState() {
    lastCpuX = 0;
    lastCpuY = 0;
    lastCpuVertical = 0;
}
