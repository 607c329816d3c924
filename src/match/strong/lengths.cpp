// The strong computer's values of endgames by the lengths of their chains and loops alone
// (lengths.h): exact for independent chains and loops, memoised by their counts, and an estimate
// where chains meet at junctions or the kinds are too many.
#include "match/strong/lengths.h"

#include "match/strong/position.h"

#include <cstring>

namespace {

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
    // The key is the counts' keys XORed, whose low bits alone repeat among endgames that differ
    // by a few components (their differences cancel there): the slot is found by all its bits.
    ValueEntry &entry = chainMemo[mix(key) & (CHAIN_MEMO_SIZE - 1)];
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

// One chain or loop of `type` counted in typeCount, and the key of the counts, `key`, changed
// to match.
void countType(int type, uint64_t &key) {
    if (typeCount[type] == 0) {
        presentTypes[presentTotal++] = type;
    }
    key ^= typeKey(type, typeCount[type]) ^ typeKey(type, typeCount[type] + 1);
    typeCount[type]++;
}

// Whether the endgame counted in typeCount has few enough sub-endgames (CHAIN_STATES) to be
// valued exactly, and within the work `limit`.
bool fewStates(long limit) {
    long states = 1;
    for (int i = 0; i < presentTotal && states <= CHAIN_STATES; i++) {
        states *= typeCount[presentTypes[i]] + 1;
    }
    return states <= CHAIN_STATES && work + states <= limit;
}

// typeCount back to no chain or loop counted.
void clearCounts() {
    for (int i = 0; i < presentTotal; i++) {
        typeCount[presentTypes[i]] = 0;
    }
}

} // namespace

int componentsByLength(int first, int count, long limit) {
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
        countType(type, key);
    }
    const bool exact = fewStates(limit);
    const int value = key == 0 ? 0 : (exact ? chainsValue(key, left) : chainsEstimate());
    clearCounts();
    return value;
}

bool chainsExact(int first, int count, long limit, int &value) {
    presentTotal = 0;
    uint64_t key = 0;
    for (int i = 0; i < count; i++) {
        const Component &c = componentStack[first + i];
        const int type = c.loop ? MAX_BOXES + c.length : c.length;
        countType(type, key);
    }
    const bool exact = fewStates(limit);
    if (exact) {
        value = chainsValue(key, count);
    }
    clearCounts();
    return exact;
}

void resetLengths() {
    std::memset(chainMemo, 0, sizeof chainMemo);
    std::memset(typeCount, 0, sizeof typeCount);
}
