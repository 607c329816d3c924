// The strong computer. (A first stand-in: the first free line.)
#include "match/strong_computer.h"

#include "match/board.h"
#include "match/computer.h"

int strongComputerMove() {
    for (int x = boardMargin; x <= 12 - boardMargin; x++) {
        for (int y = boardMargin; y <= 12 - boardMargin; y++) {
            if (x <= 11 - boardMargin && LineGrid[x][y].horizontal == OWNER_NONE) {
                return placeComputerLine(x, y, 0) ? 0 : 1;
            }
            if (y <= 11 - boardMargin && LineGrid[x][y].vertical == OWNER_NONE) {
                return placeComputerLine(x, y, 1) ? 0 : 1;
            }
        }
    }
    return 1;
}

void resetStrongComputer() {}
