// The strong computer's search over safe lines and sacrifices: negamax with alpha-beta and a
// table, one line deeper each time while the move's budget lasts (search.h).
#include "match/strong/search.h"

#include "match/strong/chains.h"
#include "match/strong/control.h"
#include "match/strong/endgame.h"
#include "match/strong/midgame.h"
#include "match/strong/position.h"
#include "match/strong/table.h"

#include <cstddef>
#include <cstring>

namespace {

// The search is tried while at most this many safe lines are left.
const int SAFE_SEARCH_LINES = 50;
// The work that the search may take (position.h's `work`, each of its positions counting
// MIDGAME_POSITION_WORK): past it the search gives up and the deepest search finished is played.
const long SEARCH_BUDGET = 16000;
// The work of the exact endgame at each end of the search where no safe line is left, past which
// the endgame's estimate values it: the ends are many, and most of them share their endgames.
// Each is searched only as far as the search's window there needs, which costs far less than its
// whole value.
const long END_BUDGET = 500;
// With this many safe lines left or fewer, and endgames small enough to be valued exactly (at
// most FEW_FREE_LINES free lines), the search has more room, and so has the endgame at each of
// its ends: the tree is small, its ends are the endgames that the match will reach, and who keeps
// control is decided there. On larger boards the endgames at its ends are too large, and more
// room only moves the search's depth.
const int FEW_SAFE_LINES = 6;
const int FEW_FREE_LINES = 80;
// Where the search's depth is reached with this many safe lines left or fewer, in a position of
// at most FEW_FREE_LINES free lines, the safe lines are searched to the end (lastSafeLinesValue)
// rather than guessed by the middle game's estimate. More than four cost the search its depth.
const int LAST_SAFE_LINES = 4;
const long FEW_SEARCH_BUDGET = 40000;
const long FEW_END_BUDGET = 4000;

// The most boxes that the search offers in one chain or loop while safe lines are left: an offer
// is valued by the search's estimate of the best reply, and the more boxes, the more a wrong
// estimate costs; offers of more lost more matches than they won, even in the last safe lines.
const int LONGEST_OFFER = 6;

// The budgets of the search under way: the ones above, or those for few safe lines.
long searchBudget;
long endBudget;
// Whether the search under way is of few safe lines (FEW_SAFE_LINES), on any board: then it is
// played for control, and the game of control says which lines are worth searching (safeValue,
// and at the root rootCut).
bool forControl;

// Lines of the positions on the search's path: at each level its safe lines, then its
// sacrifices.
const int MOVE_STACK = 8192;
int moveStack[MOVE_STACK];
int moveTop;
// What each line of the move stack gives away: 0 nothing (a safe line), 1 the boxes of a chain of
// one or two (a sacrifice), else the boxes a long chain (2) or a loop (4) hands back when the
// other side keeps control.
int moveKind[MOVE_STACK];
// Which of the root's lines (those of the move stack from 0 on) the search leaves out, played for
// control.
bool rootCut[MOVE_STACK];

// The value of the deepest search over safe lines that finished, for the side to move, and
// whether one did.
int searchedValue;
bool searchedValueKnown;

// Whether the search ran out of its budget, and whether it stopped at its depth anywhere.
bool searchGaveUp;
bool reachedDepth;

// Pushes onto the move stack the lines from `from` (`count` of them) that are still safe;
// returns how many, or -1 when the stack is full.
int keepSafe(int from, int count) {
    int kept = 0;
    for (int i = 0; i < count; i++) {
        const int line = moveStack[from + i];
        if (isSafe(line)) {
            if (moveTop + kept >= MOVE_STACK) {
                return -1;
            }
            moveStack[moveTop + kept++] = line;
        }
    }
    return kept;
}

// Pushes every safe line of the position onto the move stack; returns how many, or -1.
int findSafeLines() {
    int count = 0;
    for (int line = 0; line < lineTotal; line++) {
        if (isSafe(line)) {
            if (moveTop + count >= MOVE_STACK) {
                return -1;
            }
            moveStack[moveTop + count++] = line;
        }
    }
    return count;
}

// Whether the box across `line` from `box` is the edge or a box with three or four free sides:
// the end of a short chain there.
bool shortEnd(int line, int box) {
    const int other = across(line, box);
    return other == GROUND || freeSides[other] >= 3;
}

// Pushes onto the move stack, from moveTop + `at` on, the sacrifices of the position: both free
// sides of a chain of one box, and the middle line of a chain of two, whose boxes the other side
// takes; returns how many, or -1 when the stack is full.
int findSacrifices(int at) {
    int count = 0;
    for (int box = 0; box < side * side; box++) {
        if (freeSides[box] != 2) {
            continue;
        }
        const int first = freeLineOf(box, -1);
        const int second = freeLineOf(box, first);
        const int lines[2] = {first, second};
        for (int k = 0; k < 2; k++) {
            const int line = lines[k];
            const int otherLine = lines[1 - k];
            int add = -1;
            if (shortEnd(otherLine, box)) {
                const int next = across(line, box);
                if (next == GROUND || freeSides[next] >= 3) {
                    add = line; // a chain of one, opened on this side
                } else if (next > box && freeSides[next] == 2 &&
                           shortEnd(freeLineOf(next, line), next)) {
                    add = line; // the middle of a chain of two
                }
            }
            if (add >= 0) {
                if (moveTop + at + count >= MOVE_STACK) {
                    return -1;
                }
                moveKind[moveTop + at + count] = 1;
                moveStack[moveTop + at + count++] = add;
            }
        }
    }
    return count;
}

// Pushes onto the move stack, from moveTop + `at` on, one opening of each chain of three boxes or
// more and of each loop, of at most LONGEST_OFFER boxes: an offer of boxes that the other side may
// take whole, or take but the last two (four of a loop) and keep control; returns how many, or -1
// when the stack is full.
int findOffers(int at) {
    bool junction;
    const int first = componentTop;
    const int count = findComponents(junction);
    if (count < 0) {
        return -1;
    }
    int offers = 0;
    for (int i = 0; i < count; i++) {
        const Component &c = componentStack[first + i];
        if ((!c.loop && c.length < 3) || c.length > LONGEST_OFFER) {
            continue;
        }
        if (moveTop + at + offers >= MOVE_STACK) {
            return -1;
        }
        moveKind[moveTop + at + offers] = c.loop ? 4 : 2;
        moveStack[moveTop + at + offers++] = c.opening;
    }
    return offers;
}

// The search's step into a position: its work counted, and the lines from `from` on the move
// stack (`fromCount` of them) that are still safe pushed from moveTop on; returns how many, or -1
// with searchGaveUp set when the budget or the stack ran out.
int enterPosition(int from, int fromCount) {
    work += MIDGAME_POSITION_WORK;
    if (work > searchBudget) {
        searchGaveUp = true;
        return -1;
    }
    const int count = keepSafe(from, fromCount);
    if (count < 0) {
        searchGaveUp = true;
    }
    return count;
}

// Negamax with alpha-beta over the safe lines alone (those from `from` on the move stack that
// are still safe), down to the endgame, each end valued by the exact endgame (within endBudget):
// at the search's depth with few safe lines left, who draws the last of them is fought over line
// by line rather than guessed by one playout. Sets searchGaveUp when it ran out of its budget.
int lastSafeLinesValue(int alpha, int beta, int from, int fromCount) {
    const int first = moveTop;
    const int count = enterPosition(from, fromCount);
    if (count < 0) {
        return 0;
    }
    if (count == 0) {
        bool exact;
        return endgameBoundWithin(endBudget, alpha, beta, exact);
    }
    int best = -INF;
    moveTop += count;
    for (int i = 0; i < count && !searchGaveUp; i++) {
        const int line = moveStack[first + i];
        play(line);
        const int value = -lastSafeLinesValue(-beta, -alpha, first, count);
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
    moveTop = first;
    return best;
}

int safeValue(int alpha, int beta, int depth, int from, int fromCount);

// Whether drawing `line` (a sacrifice of the boxes it opens when `kind` is not 0, which the
// other side takes) leaves the other side to keep control by the game of control, valued within
// what is left of the search's budget; sets searchGaveUp when nothing is left.
bool leavesControl(int line, int kind) {
    const int base = undoTop;
    playAhead(line);
    if (kind != 0) {
        captureFrom(lineBox[line], 2);
    }
    const int value = controlValueWithin(searchBudget - work);
    undoTo(base);
    if (work > searchBudget) {
        searchGaveUp = true;
    }
    return value > 0;
}

// What drawing `line` is worth to the side to move: a safe line passes the turn; a sacrifice
// gives the other side the boxes it opens, which it takes before it moves on.
int lineValue(int line, int alpha, int beta, int depth, int from, int fromCount, int kind) {
    if (kind == 0) {
        play(line);
        const int value = -safeValue(-beta, -alpha, depth, from, fromCount);
        unplay(line);
        return value;
    }
    const int base = undoTop;
    playAhead(line);
    const int taken = captureFrom(lineBox[line], 2);
    int value;
    if (kind == 1 || taken < kind) {
        value = -taken - safeValue(-beta - taken, -alpha - taken, depth, from, fromCount);
    } else {
        // The other side takes them all and moves on, or hands the last ones back and makes this
        // side move on: the same position either way, valued once for whoever is to move there.
        const int rest = safeValue(-INF, INF, depth, from, fromCount);
        const int whole = taken + rest;
        const int kept = taken - 2 * kind - rest;
        value = -(whole > kept ? whole : kept);
    }
    undoTo(base);
    return value;
}

// Negamax with alpha-beta over the safe lines (those from `from` on the move stack that are still
// safe) and the sacrifices, `depth` lines deep, ending in the exact endgame where no safe line
// is left (within endBudget) and, at the depth, in lastSafeLinesValue where few safe lines are
// left in a position of small endgames, else in the middle game's estimate; sets searchGaveUp
// when it ran out of its budget (its result is then of no use) and reachedDepth when it stopped at
// the depth anywhere.
int safeValue(int alpha, int beta, int depth, int from, int fromCount) {
    const int first = moveTop;
    const int count = enterPosition(from, fromCount);
    if (count < 0) {
        return 0;
    }
    if (count == 0) {
        bool exact;
        return endgameBoundWithin(endBudget, alpha, beta, exact);
    }
    if (depth == 0) {
        reachedDepth = true;
        if (count <= LAST_SAFE_LINES && freeLines <= FEW_FREE_LINES) {
            moveTop = first + count;
            const int value = lastSafeLinesValue(alpha, beta, first, count);
            moveTop = first;
            return value;
        }
        return midgameEstimate(moveStack + first, count);
    }
    if (PositionEntry *entry = findEntry(TABLE_SAFE)) {
        if (entry->depth >= depth &&
            (entry->bound == BOUND_EXACT || (entry->bound == BOUND_LOWER && entry->value >= beta) ||
             (entry->bound == BOUND_UPPER && entry->value <= alpha))) {
            return entry->value;
        }
    }
    // Played for control: a side left to open the first long chain or loop whatever it draws
    // gains nothing by a sacrifice, and a side that can keep control draws only the lines that
    // keep it (the last one searched all the same when none was, so that the position has a
    // value); offers of long chains and loops are left out, as they cost more search than they
    // won.
    int control = -1;
    if (forControl) {
        control = controlValueWithin(searchBudget - work);
        if (work > searchBudget) {
            searchGaveUp = true;
            return 0;
        }
    }
    const int sacrifices = control == 0 ? 0 : findSacrifices(count);
    const int offers = sacrifices < 0 ? -1 : (forControl ? 0 : findOffers(count + sacrifices));
    if (sacrifices < 0 || offers < 0) {
        searchGaveUp = true;
        return 0;
    }
    const int moves = count + sacrifices + offers;
    const int alphaIn = alpha;
    int best = -INF;
    moveTop += moves;
    for (int i = 0; i < moves && !searchGaveUp; i++) {
        const int kind = i >= count ? moveKind[first + i] : 0;
        const bool skip = control > 0 && (best > -INF || i + 1 < moves) &&
                          leavesControl(moveStack[first + i], kind);
        if (skip || searchGaveUp) {
            continue;
        }
        const int value =
            lineValue(moveStack[first + i], alpha, beta, depth - 1, first, count, kind);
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
    moveTop = first;
    if (searchGaveUp) {
        return 0;
    }
    storeEntry(TABLE_SAFE, best,
               best <= alphaIn ? BOUND_UPPER : (best >= beta ? BOUND_LOWER : BOUND_EXACT), depth);
    return best;
}

// The root's lines cut, once for every depth, when the search is played for control and the side
// to move can keep control: only the lines that keep it are searched, offers of long chains and
// loops among them (none cut when every line would be, or when the game of control cannot value
// the root). Its sacrifices stay where it cannot: at the root a box given away can still be worth
// more than the safe lines, as it is with one safe line left where the endgame after it is worth
// less.
void cutRootForControl(int total, int count) {
    int kept = 0;
    const int control = forControl ? controlValueWithin(searchBudget - work) : -1;
    for (int i = 0; i < total; i++) {
        rootCut[i] = control > 0 && leavesControl(moveStack[i], i >= count ? moveKind[i] : 0);
        kept += rootCut[i] ? 0 : 1;
    }
    for (int i = 0; i < total && kept == 0; i++) {
        rootCut[i] = false;
    }
}

} // namespace

bool searchValue(int &value) {
    int lines[MAX_LINES];
    searchedValueKnown = false;
    searchSafeLines(lines);
    value = searchedValue;
    return searchedValueKnown;
}

int searchSafeLines(int *lines) {
    searchedValueKnown = false;
    moveTop = 0;
    const int count = findSafeLines();
    if (count <= 0) {
        return 0;
    }
    moveTop = count;
    const int sacrifices = findSacrifices(0);
    const int given = count + (sacrifices > 0 ? sacrifices : 0);
    moveTop = given;
    const int offers = findOffers(0);
    moveTop = 0;
    const int total = given + (offers > 0 ? offers : 0);
    int bestCount = 0;
    int found[MAX_LINES];
    searchJunctions = false;
    const bool few = count <= FEW_SAFE_LINES && freeLines <= FEW_FREE_LINES;
    searchBudget = few ? FEW_SEARCH_BUDGET : SEARCH_BUDGET;
    endBudget = few ? FEW_END_BUDGET : END_BUDGET;
    forControl = count <= FEW_SAFE_LINES;
    if (count <= SAFE_SEARCH_LINES) {
        cutRootForControl(total, count);
        // Deeper while some end was cut at the depth: a sacrifice leaves the safe lines as they
        // were, so the lines to the endgame can be more than the safe lines.
        for (int depth = 0; depth < freeLines; depth++) {
            searchGaveUp = false;
            reachedDepth = false;
            newTableStamp(); // a fresh table for each depth
            moveTop = total;
            int bestValue = -INF;
            int foundCount = 0;
            for (int i = 0; i < total && !searchGaveUp; i++) {
                const int line = moveStack[i];
                if (rootCut[i]) {
                    continue;
                }
                const int value = lineValue(line, bestValue - 1, INF, depth, 0, count,
                                            i >= count ? moveKind[i] : 0);
                if (value > bestValue) {
                    bestValue = value;
                    foundCount = 0;
                }
                if (value == bestValue) {
                    found[foundCount++] = line;
                }
            }
            moveTop = 0;
            if (searchGaveUp) {
                break;
            }
            bestCount = foundCount;
            searchedValue = bestValue;
            searchedValueKnown = true;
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
    std::memcpy(lines, moveStack, sizeof(int) * static_cast<size_t>(count));
    return count;
}
