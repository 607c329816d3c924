// The strong computer's search over safe lines: negamax with alpha-beta and a table, one line
// deeper each time while the move's budget lasts (search.h).
#include "match/strong/search.h"

#include "match/strong/endgame.h"
#include "match/strong/position.h"
#include "match/strong/table.h"

#include <cstddef>
#include <cstring>

namespace {

// The search over safe lines is tried while at most this many are left.
const int SAFE_SEARCH_LINES = 30;

// Safe lines of the positions on the search's path.
const int SAFE_STACK = 8192;
int safeStack[SAFE_STACK];
int safeTop;

// Whether the search ran out of its budget, and whether it stopped at its depth anywhere.
bool safeGaveUp;
bool reachedDepth;

// Pushes the safe lines onto the safe stack; returns how many, or -1 when the stack is full.
int findSafeLines() {
    int count = 0;
    for (int line = 0; line < lineTotal; line++) {
        if (isSafe(line)) {
            if (safeTop + count >= SAFE_STACK) {
                return -1;
            }
            safeStack[safeTop + count++] = line;
        }
    }
    return count;
}

// Beyond the search's depth: the safe lines played out, each time the first one, and the endgame
// they lead to valued for whoever must open it, seen from the side to move now.
int playoutValue() {
    const int base = undoTop;
    int played = 0;
    for (int line = 0; line < lineTotal; line++) {
        if (isSafe(line)) {
            playAhead(line);
            played++;
            work++;
        }
    }
    const int value = endgameValue();
    undoTo(base);
    return played % 2 == 0 ? value : -value;
}

// Negamax with alpha-beta over the safe lines, `depth` lines deep, ending in endgameValue where
// no safe line is left and in playoutValue at the depth; sets safeGaveUp when it ran out of its
// budget (its result is then of no use) and reachedDepth when it stopped at the depth anywhere.
int safeValue(int alpha, int beta, int depth) {
    if (++work > WORK_BUDGET) {
        safeGaveUp = true;
        return 0;
    }
    const int first = safeTop;
    const int count = findSafeLines();
    if (count < 0) {
        safeGaveUp = true;
        return 0;
    }
    if (count == 0) {
        searchJunctions = false;
        return endgameValue();
    }
    if (depth == 0) {
        reachedDepth = true;
        searchJunctions = false;
        return playoutValue();
    }
    if (PositionEntry *entry = findEntry(TABLE_SAFE)) {
        if (entry->depth >= depth &&
            (entry->bound == BOUND_EXACT || (entry->bound == BOUND_LOWER && entry->value >= beta) ||
             (entry->bound == BOUND_UPPER && entry->value <= alpha))) {
            return entry->value;
        }
    }
    const int alphaIn = alpha;
    int best = -INF;
    safeTop += count;
    for (int i = 0; i < count && !safeGaveUp; i++) {
        const int line = safeStack[first + i];
        play(line);
        const int value = -safeValue(-beta, -alpha, depth - 1);
        unplay(line);
        if (value > best) {
            best = value;
        }
        if (best > alpha) {
            alpha = best;
        }
        if (alpha >= beta) {
            break;
        }
    }
    safeTop = first;
    if (safeGaveUp) {
        return 0;
    }
    storeEntry(TABLE_SAFE, best,
               best <= alphaIn ? BOUND_UPPER : (best >= beta ? BOUND_LOWER : BOUND_EXACT), depth);
    return best;
}

} // namespace

int searchSafeLines(int *lines) {
    safeTop = 0;
    const int count = findSafeLines();
    int bestCount = 0;
    int found[MAX_LINES];
    if (count <= SAFE_SEARCH_LINES) {
        for (int depth = 0; depth < count; depth++) {
            safeGaveUp = false;
            reachedDepth = false;
            newTableStamp(); // a fresh table for each depth
            safeTop = count;
            int bestValue = -INF;
            int foundCount = 0;
            for (int i = 0; i < count && !safeGaveUp; i++) {
                const int line = safeStack[i];
                play(line);
                const int value = -safeValue(-INF, -(bestValue - 1), depth);
                unplay(line);
                if (value > bestValue) {
                    bestValue = value;
                    foundCount = 0;
                }
                if (value == bestValue) {
                    found[foundCount++] = line;
                }
            }
            safeTop = 0;
            if (safeGaveUp) {
                break;
            }
            bestCount = foundCount;
            std::memcpy(lines, found, sizeof(int) * static_cast<size_t>(foundCount));
            if (!reachedDepth) {
                break;
            }
        }
    }
    searchJunctions = true;
    if (bestCount > 0) {
        return bestCount;
    }
    std::memcpy(lines, safeStack, sizeof(int) * static_cast<size_t>(count > 0 ? count : 0));
    return count;
}
