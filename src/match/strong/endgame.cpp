// The strong computer's endgames (no box to take, no safe line): their values, the best way to
// open one, and the decision, with boxes to take, between taking all and handing the last back
// (endgame.h).
#include "match/strong/endgame.h"

#include "match/strong/chains.h"
#include "match/strong/table.h"

#include <cstring>

bool searchJunctions;

namespace {

// The search over endgames with junctions stops sooner, as each of its positions costs more.
const long JUNCTION_BUDGET = 1000;

// Values of endgames of independent chains and loops, by their lengths alone: exact, so they are
// kept from move to move. Types are chain lengths 1..144 and loop lengths 144 + (4..144).
const int TYPE_COUNT = 2 * MAX_BOXES + 1;
int typeCount[TYPE_COUNT];    // components of each type in the endgame being valued
int presentTypes[TYPE_COUNT]; // the types counted in typeCount
int presentTotal;             // how many types presentTypes holds
struct ValueEntry {
    uint64_t key;
    int value;
};
const int CHAIN_MEMO_SIZE = 1 << 16;
// Endgames with more sub-endgames than this (the product of each kind's count plus one) are
// estimated instead (chainsEstimate).
const long CHAIN_STATES = 1000;
ValueEntry chainMemo[CHAIN_MEMO_SIZE]; // by the key of the counts of each type

// The decision on boxes to take is the same all through one turn of taking them: the position
// that the last line taken leads to, and whether boxes are handed back there.
uint64_t takingKey;
bool takingHandsBack;

uint64_t typeKey(int type, int count) {
    return count == 0 ? 0 : mix((static_cast<uint64_t>(type) << 16) ^ static_cast<uint64_t>(count));
}

// What the side that must open one of them makes of independent chains and loops, as counted in
// typeCount: boxes it gets minus boxes the other side gets. The other side takes an opened chain
// or loop whole and moves, or keeps control by handing back its last two boxes (four of a loop),
// which needs a chain of three or more (a chain of two is opened in its middle).
int chainsValue(uint64_t key, int left) {
    if (left == 0) {
        return 0;
    }
    ValueEntry &entry = chainMemo[key & (CHAIN_MEMO_SIZE - 1)];
    if (entry.key == key) {
        return entry.value;
    }
    work++;
    int best = -INF;
    for (int i = 0; i < presentTotal; i++) {
        const int type = presentTypes[i];
        const int count = typeCount[type];
        if (count == 0) {
            continue;
        }
        typeCount[type] = count - 1;
        const int rest =
            chainsValue(key ^ typeKey(type, count) ^ typeKey(type, count - 1), left - 1);
        typeCount[type] = count;
        const bool loop = type > MAX_BOXES;
        const int length = loop ? type - MAX_BOXES : type;
        int taker = length + rest;
        if (loop && length >= 4 && length - 8 - rest > taker) {
            taker = length - 8 - rest;
        } else if (!loop && length >= 3 && length - 4 - rest > taker) {
            taker = length - 4 - rest;
        }
        if (-taker > best) {
            best = -taker;
        }
    }
    entry.key = key;
    entry.value = best;
    return best;
}

// The order in which chainsEstimate opens the kinds of chains and loops: single boxes, chains of
// two, loops from the smallest up, then longer chains from the shortest up.
int openingRank(int type) {
    if (type > MAX_BOXES) {
        return 2 * MAX_BOXES + type;
    }
    return type <= 2 ? type : 4 * MAX_BOXES + type;
}

// An estimate of chainsValue for endgames with too many kinds of chains to value exactly: the
// side to move opens them in openingRank's order; the other side answers each opening as well as
// the estimate of the rest lets it. Valued from the last opening back to the first.
int chainsEstimate() {
    int order[TYPE_COUNT];
    for (int i = 0; i < presentTotal; i++) {
        int j = i;
        while (j > 0 && openingRank(order[j - 1]) > openingRank(presentTypes[i])) {
            order[j] = order[j - 1];
            j--;
        }
        order[j] = presentTypes[i];
    }
    int rest = 0;
    for (int i = presentTotal - 1; i >= 0; i--) {
        const int type = order[i];
        const bool loop = type > MAX_BOXES;
        const int length = loop ? type - MAX_BOXES : type;
        const int handBack = loop ? 4 : (length >= 3 ? 2 : 0);
        for (int n = 0; n < typeCount[type]; n++) {
            int taker = length + rest;
            if (handBack > 0 && length - 2 * handBack - rest > taker) {
                taker = length - 2 * handBack - rest;
            }
            rest = -taker;
        }
    }
    return rest;
}

// chainsValue of the `count` components from `first` on the component stack, each taken by its
// length alone. Where chains meet at a junction box, the two longest of them count as one chain
// through the junction, as they become once the others there are taken.
int componentsByLength(int first, int count) {
    int length[MAX_BOXES];
    bool joined[MAX_BOXES];
    for (int i = 0; i < count && i < MAX_BOXES; i++) {
        length[i] = componentStack[first + i].length;
        joined[i] = false;
    }
    bool gone[MAX_BOXES] = {};
    for (int box = 0; box < side * side && count <= MAX_BOXES; box++) {
        if (freeSides[box] < 3) {
            continue;
        }
        int longest = -1, next = -1;
        for (int i = 0; i < count; i++) {
            const Component &c = componentStack[first + i];
            if (c.loop || joined[i] || gone[i] || (c.ends[0] == box) == (c.ends[1] == box)) {
                continue;
            }
            if (longest < 0 || length[i] > length[longest]) {
                next = longest;
                longest = i;
            } else if (next < 0 || length[i] > length[next]) {
                next = i;
            }
        }
        if (next >= 0) {
            length[longest] += length[next] + 1;
            joined[longest] = true;
            gone[next] = true;
        }
    }
    presentTotal = 0;
    uint64_t key = 0;
    int left = 0;
    for (int i = 0; i < count; i++) {
        const Component &c = componentStack[first + i];
        if (i < MAX_BOXES && gone[i]) {
            continue;
        }
        left++;
        const int kept = i < MAX_BOXES ? length[i] : c.length;
        const int type = c.loop ? MAX_BOXES + c.length : kept;
        if (typeCount[type] == 0) {
            presentTypes[presentTotal++] = type;
        }
        key ^= typeKey(type, typeCount[type]) ^ typeKey(type, typeCount[type] + 1);
        typeCount[type]++;
    }
    long states = 1;
    for (int i = 0; i < presentTotal && states <= CHAIN_STATES; i++) {
        states *= typeCount[presentTypes[i]] + 1;
    }
    const bool exact = states <= CHAIN_STATES && work + states <= WORK_BUDGET;
    const int value = key == 0 ? 0 : (exact ? chainsValue(key, left) : chainsEstimate());
    for (int i = 0; i < presentTotal; i++) {
        typeCount[presentTypes[i]] = 0;
    }
    return value;
}

int openingValueOnce(int first, int i);

// What the side to move makes of opening component `c` of an endgame: the other side takes all
// it can and moves on, or hands back the last boxes and makes this side move on.
int openingValue(const Component &c) {
    const int base = undoTop;
    playAhead(c.opening);
    const int taken = captureFrom(lineBox[c.opening], 2);
    const int rest = endgameValue();
    undoTo(base);
    const int handBack = c.loop ? 4 : (c.length >= 3 ? 2 : 0);
    int taker = taken + rest;
    if (handBack > 0 && taken >= handBack && taken - 2 * handBack - rest > taker) {
        taker = taken - 2 * handBack - rest;
    }
    return -taker;
}

// openingValue of component `i` of those from `first` on the component stack, kept in it: a chain
// or loop that meets no junction is worth what one of the same kind and length before it is.
int openingValueOnce(int first, int i) {
    Component &c = componentStack[first + i];
    if (!c.junction) {
        for (int j = 0; j < i; j++) {
            const Component &before = componentStack[first + j];
            if (!before.junction && before.loop == c.loop && before.length == c.length) {
                c.value = before.value;
                return c.value;
            }
        }
    }
    c.value = openingValue(c);
    return c.value;
}

} // namespace

int endgameValue() {
    if (freeLines == 0) {
        return 0;
    }
    bool junction;
    const int first = componentTop;
    const int count = findComponents(junction);
    if (count < 0) {
        return 0;
    }
    if (!junction || !searchJunctions || work >= JUNCTION_BUDGET) {
        return componentsByLength(first, count);
    }
    if (PositionEntry *entry = findEntry(TABLE_JUNCTION)) {
        return entry->value;
    }
    work++;
    componentTop += count;
    int best = -INF;
    for (int i = 0; i < count; i++) {
        const int value = openingValueOnce(first, i);
        if (value > best) {
            best = value;
        }
    }
    componentTop = first;
    storeEntry(TABLE_JUNCTION, best, BOUND_EXACT, 0);
    return best;
}

int endgameCaptureLine() {
    int seeds[MAX_BOXES];
    int seedCount = 0;
    for (int box = 0; box < side * side; box++) {
        if (freeSides[box] == 1) {
            seeds[seedCount++] = box;
        }
    }
    Arm arms[MAX_BOXES];
    const int armCount = findArms(arms);
    int kept = -1; // the arm to hand back
    for (int i = 0; i < armCount && kept < 0; i++) {
        if (!arms[i].loop && arms[i].length >= 2) {
            kept = i;
        }
    }
    for (int i = 0; i < armCount && kept < 0; i++) {
        if (arms[i].loop && arms[i].length >= 4) {
            kept = i;
        }
    }
    int line = arms[0].takeLine;
    if (kept >= 0) {
        const int handBack = arms[kept].loop ? 4 : 2;
        bool handBackPays = takingHandsBack;
        if (positionKey != takingKey) {
            // Taking all leads to the same endgame whatever has been taken of it so far.
            const int base = undoTop;
            const int taken = captureFrom(seeds, seedCount);
            handBackPays = false;
            if (freeLines > 0 && !hasSafeLine()) {
                const int rest = endgameValue();
                handBackPays = taken - 2 * handBack - rest > taken + rest;
            }
            undoTo(base);
        }
        takingHandsBack = handBackPays;
        if (handBackPays) {
            line = -1;
            for (int i = 0; i < armCount && line < 0; i++) {
                if (i != kept) {
                    line = arms[i].takeLine;
                }
            }
            if (line < 0) {
                line = arms[kept].length > handBack ? arms[kept].takeLine : arms[kept].handLine;
            }
        }
    }
    takingKey = positionKey ^ lineKey[line];
    return line;
}

int endgameBestOpenings(int *lines) {
    bool junction;
    componentTop = 0;
    const int count = findComponents(junction);
    componentTop = count;
    int bestCount = 0;
    int bestValue = -INF;
    for (int i = 0; i < count; i++) {
        const Component c = componentStack[i];
        const int value = openingValueOnce(0, i);
        if (value > bestValue) {
            bestValue = value;
            bestCount = 0;
        }
        if (value == bestValue) {
            lines[bestCount++] = c.opening;
        }
    }
    componentTop = 0;
    return bestCount;
}

void resetEndgame() {
    takingKey = 0;
    takingHandsBack = false;
    std::memset(chainMemo, 0, sizeof chainMemo);
    std::memset(typeCount, 0, sizeof typeCount);
}
