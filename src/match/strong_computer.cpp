// The strong computer's face to the game: the line it chooses (src/match/strong/, read in the
// order position, chains, table, endgame, midgame, search, choice) handed to the game's board.
#include "match/strong_computer.h"

#include "match/board.h"
#include "match/computer.h"
#include "match/strong/choice.h"
#include "match/strong/position.h"

bool strongComputerChoose(int &x, int &y, int &vertical) {
    const int line = chooseStrongLine();
    if (line < 0) {
        return false;
    }
    lineDot(line, x, y, vertical);
    x += boardMargin;
    y += boardMargin;
    return true;
}

int strongComputerMove() {
    int x, y, vertical;
    if (!strongComputerChoose(x, y, vertical)) {
        return 1;
    }
    return placeComputerLine(x, y, vertical) ? 0 : 1;
}

void resetStrongComputer() {
    resetStrongEngine();
}
