// The strong computer's choice of a line for the side to move (choice.h).
#include "match/strong/choice.h"

#include "match/strong/chains.h"
#include "match/strong/control.h"
#include "match/strong/endgame.h"
#include "match/strong/midgame.h"
#include "match/strong/position.h"
#include "match/strong/search.h"
#include "match/strong/table.h"
#include "platform/platform.h"

namespace {

// What handing back the last boxes of an arm costs: two of a chain, four of a loop; a single box
// cannot be handed back.
int handBackCost(const Arm &arm) {
    if (arm.length < 2) {
        return MAX_BOXES;
    }
    return arm.loop ? 4 : 2;
}

// With boxes to take and safe lines left once they are all taken: the next line of taking them,
// unless the last two of a chain (four of a loop) are all that is left to take and handing them
// back is worth more, because the side to move after them all is taken loses what it would
// gain; then the line that hands them back. -1 when the endgame decides instead (no safe line
// left once every box is taken).
int captureBeforeMidgame() {
    int seeds[MAX_BOXES];
    const int seedCount = takeableBoxes(seeds);
    const int base = undoTop;
    captureFrom(seeds, seedCount);
    const bool midgame = hasSafeLine();
    int rest = 0;
    const bool known = midgame && searchValue(rest);
    undoTo(base);
    if (!midgame) {
        return -1;
    }
    Arm arms[MAX_BOXES];
    const int armCount = findArms(arms);
    // Only the arm taken last can have its last boxes handed back: every other arm is taken
    // first, whole, and the one kept for last is the one cheapest to hand back.
    int last = 0;
    for (int i = 1; i < armCount; i++) {
        if (handBackCost(arms[i]) < handBackCost(arms[last])) {
            last = i;
        }
    }
    if (armCount > 1) {
        return arms[last == 0 ? 1 : 0].takeLine;
    }
    const Arm &arm = arms[0];
    const int handBack = handBackCost(arm);
    if (!known || arm.length != handBack || arm.handLine < 0) {
        return arm.takeLine;
    }
    // Taking them: handBack + rest; handing them back: -handBack - rest.
    return handBack + rest >= -handBack - rest ? arm.takeLine : arm.handLine;
}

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
    newControlMove();
    searchJunctions = true;
    componentTop = 0;
    const bool capture = firstTakeable() != GROUND;
    int line;
    int lines[MAX_LINES];
    if (capture) {
        line = captureBeforeMidgame();
        if (line < 0) {
            line = endgameCaptureLine();
        }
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
    resetControl();
}
