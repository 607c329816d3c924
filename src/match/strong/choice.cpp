// The strong computer's choice of a line for the side to move (choice.h).
#include "match/strong/choice.h"

#include "match/strong/chains.h"
#include "match/strong/endgame.h"
#include "match/strong/midgame.h"
#include "match/strong/position.h"
#include "match/strong/search.h"
#include "match/strong/table.h"
#include "platform/platform.h"

namespace {

// One of `count` equal lines, by a draw when there is a choice; -1 for none.
int pickOne(const int *lines, int count) {
    if (count <= 0) {
        return -1;
    }
    return count == 1 ? lines[0] : lines[sysRandom() % count];
}

} // namespace

int chooseStrongLine() {
    loadPosition();
    if (freeLines == 0) {
        return -1;
    }
    newTableStamp();
    work = 0;
    searchJunctions = true;
    componentTop = 0;
    bool capture = false;
    for (int box = 0; box < side * side; box++) {
        if (freeSides[box] == 1) {
            capture = true;
        }
    }
    int line;
    int lines[MAX_LINES];
    if (capture) {
        line = endgameCaptureLine();
    } else if (hasSafeLine()) {
        line = pickOne(lines, searchSafeLines(lines));
    } else {
        line = pickOne(lines, endgameBestOpenings(lines));
    }
    for (int l = 0; line < 0; l++) {
        line = drawn[l] ? -1 : l; // never wanted: the first free line rather than none
    }
    return line;
}

void resetStrongEngine() {
    resetPosition();
    resetTables();
    resetEndgame();
    resetMidgame();
}
