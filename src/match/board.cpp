// The board model: lines, boxes, the box test and the claim step.
#include "match/board.h"

#include "match/tally.h"

#include <cstring>

LineCell LineGrid[GRID_CELLS][GRID_CELLS];
Owner BoxGrid[GRID_CELLS][GRID_CELLS];
int boardSize;
int boardMargin;

int isBoxComplete(int x, int y) {
    if (!isDrawn(LineGrid[x][y].horizontal)) {
        return -1; // top
    }
    if (!isDrawn(LineGrid[x][y].vertical)) {
        return -1; // left
    }
    if (!isDrawn(LineGrid[x + 1][y].vertical)) {
        return -1; // right
    }
    if (!isDrawn(LineGrid[x][y + 1].horizontal)) {
        return -1; // bottom
    }
    return 0;
}

bool claimIfComplete(int x, int y, Owner owner) {
    if (isBoxComplete(x, y) != 0) {
        return false;
    }
    BoxGrid[x][y] = owner;
    tallyAndCheckEnd();
    return true;
}

bool claimBesideLine(int x, int y, int vertical, Owner owner) {
    const int last = boardLastDot();
    bool claimed = false;
    if (vertical) {
        if (x < last && claimIfComplete(x, y, owner)) {
            claimed = true;
        }
        if (x > boardMargin && claimIfComplete(x - 1, y, owner)) {
            claimed = true;
        }
    } else {
        if (y < last && claimIfComplete(x, y, owner)) {
            claimed = true;
        }
        if (y > boardMargin && claimIfComplete(x, y - 1, owner)) {
            claimed = true;
        }
    }
    return claimed;
}

bool drawLine(int x, int y, int vertical, Owner owner) {
    lineOwner(x, y, vertical) = owner;
    return claimBesideLine(x, y, vertical, owner);
}

void resetBoard() {
    humanScore = 0;
    computerScore = 0;
    for (int x = 0; x < LATTICE_LAST; x++) {
        for (int y = 0; y < LATTICE_LAST; y++) {
            BoxGrid[x][y] = OWNER_NONE;
        }
    }
    for (int x = 0; x <= LATTICE_LAST; x++) {
        for (int y = 0; y <= LATTICE_LAST; y++) {
            LineGrid[x][y].horizontal = OWNER_NONE;
            LineGrid[x][y].vertical = OWNER_NONE;
        }
    }
}

void resetBoardState() {
    std::memset(LineGrid, 0, sizeof LineGrid);
    std::memset(BoxGrid, 0, sizeof BoxGrid);
    boardSize = 0;
    boardMargin = 0;
}
