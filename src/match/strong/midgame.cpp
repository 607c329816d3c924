// The strong computer's values of positions while safe lines are left (midgame.h).
#include "match/strong/midgame.h"

#include "match/strong/endgame.h"
#include "match/strong/position.h"

#include <cstring>

namespace {

// The game of the safe lines decides who opens the first chain in positions of more free lines
// than this; in smaller ones the endgame the playout reaches turns as much on its short chains as
// on who opens it, and the playout's own count of safe lines measured better.
const int NIMBER_FREE_LINES = 80;

// The most safe lines a region valued alone may have: its lines drawn are the bits of a word.
const int REGION_LINES = 64;

// The region being valued: its safe lines, the two boxes of each (as numbers into the region's
// own boxes, -1 for the edge), each box's room (its free sides less the two a box keeps once no
// safe line is left) and which of the region's lines are its sides, and the region's key.
int regionLines[REGION_LINES];
int regionCount;
int regionLineBox[REGION_LINES][2];
int regionBoxes;
int regionBox[2 * REGION_LINES];
int boxRoom[2 * REGION_LINES];
uint64_t boxSides[2 * REGION_LINES];
uint64_t regionKey;
// The boxes' share of a region's key, mixed from numbers apart from those of the lines' keys.
const uint64_t BOX_KEYS = uint64_t{1} << 40;

// The positions valued for the current position, and whether it needed more than NIMBER_BUDGET.
long nimberWork;
bool nimberGaveUp;

// Values of regions with some of their lines drawn, by key: a region's value depends on its
// lines and its boxes' room alone, so they are kept from move to move.
struct RegionEntry {
    uint64_t key;
    int value;
};
const int REGION_TABLE_SIZE = 1 << 16;
RegionEntry regionTable[REGION_TABLE_SIZE];

// Whether line `i` of the region can still be drawn safely with the lines of `drawnLines` drawn.
bool stillSafe(int i, uint64_t drawnLines) {
    if ((drawnLines >> i & 1) != 0) {
        return false;
    }
    for (int k = 0; k < 2; k++) {
        const int b = regionLineBox[i][k];
        if (b < 0) {
            continue;
        }
        // A box has at most four sides: its sides drawn counted one by one.
        int sidesDrawn = 0;
        for (uint64_t bits = drawnLines & boxSides[b]; bits != 0; bits &= bits - 1) {
            sidesDrawn++;
        }
        if (sidesDrawn >= boxRoom[b]) {
            return false;
        }
    }
    return true;
}

// The value of the region with the lines of `drawnLines` drawn: the least value that no line
// drawn from there leads to.
int regionValue(uint64_t drawnLines) {
    const uint64_t key = mix(mix(regionKey) ^ drawnLines);
    RegionEntry &entry = regionTable[key & (REGION_TABLE_SIZE - 1)];
    if (entry.key == key) {
        return entry.value;
    }
    if (++nimberWork > NIMBER_BUDGET) {
        nimberGaveUp = true;
        return 0;
    }
    uint64_t reached = 0;
    for (int i = 0; i < regionCount && !nimberGaveUp; i++) {
        if (stillSafe(i, drawnLines)) {
            const int next = regionValue(drawnLines | uint64_t{1} << i);
            reached |= valueBit(next);
        }
    }
    if (nimberGaveUp) {
        return 0;
    }
    const int value = leastMissing(reached);
    entry = {key, value};
    return value;
}

// The region's boxes numbered, their room and sides, and its key, from regionLines.
void loadRegion() {
    regionBoxes = 0;
    regionKey = 0;
    for (int i = 0; i < regionCount; i++) {
        const int line = regionLines[i];
        regionKey ^= lineKey[line];
        for (int k = 0; k < 2; k++) {
            const int box = lineBox[line][k];
            int b = -1;
            for (int j = 0; j < regionBoxes && b < 0 && box != GROUND; j++) {
                b = regionBox[j] == box ? j : -1;
            }
            if (box != GROUND && b < 0) {
                b = regionBoxes++;
                regionBox[b] = box;
                boxRoom[b] = freeSides[box] - 2;
                boxSides[b] = 0;
                regionKey ^= mix(BOX_KEYS + static_cast<uint64_t>(box) * 8 +
                                 static_cast<uint64_t>(boxRoom[b]));
            }
            regionLineBox[i][k] = b;
            if (b >= 0) {
                boxSides[b] |= uint64_t{1} << i;
            }
        }
    }
}

} // namespace

int safeLinesNimber(const int *safe, int count) {
    // Safe lines that share a box are in one region.
    int region[MAX_LINES];
    groupByBoxes(safe, count, region);
    nimberWork = 0;
    nimberGaveUp = false;
    int value = 0;
    bool done[MAX_LINES] = {};
    for (int i = 0; i < count && !nimberGaveUp; i++) {
        if (done[i]) {
            continue;
        }
        regionCount = 0;
        for (int j = i; j < count; j++) {
            if (region[j] != region[i]) {
                continue;
            }
            if (regionCount == REGION_LINES) {
                nimberGaveUp = true; // too large to value alone
                break;
            }
            done[j] = true;
            regionLines[regionCount++] = safe[j];
        }
        if (!nimberGaveUp) {
            loadRegion();
            value ^= regionValue(0);
        }
    }
    work += nimberWork;
    return nimberGaveUp ? -1 : value;
}

int midgameEstimate(const int *safe, int count) {
    const int nimber = freeLines > NIMBER_FREE_LINES ? safeLinesNimber(safe, count) : -1;
    const int base = undoTop;
    int played = 0;
    for (int i = 0; i < count; i++) {
        if (isSafe(safe[i])) {
            playAhead(safe[i]);
            played++;
            work += MIDGAME_POSITION_WORK;
        }
    }
    const int value = endgameValue();
    undoTo(base);
    // The value is the endgame's for the side that opens it: this side when it is left without a
    // safe line.
    const bool opens = nimber >= 0 ? nimber == 0 : played % 2 == 0;
    return opens ? value : -value;
}

void resetMidgame() {
    std::memset(regionTable, 0, sizeof regionTable);
}
