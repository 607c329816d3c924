// The strong computer's endgames (no box to take, no safe line): their values, the best way to
// open one, and the decision, with boxes to take, between taking all and handing the last back
// (endgame.h).
#include "match/strong/endgame.h"

#include "match/strong/chains.h"
#include "match/strong/control.h"
#include "match/strong/lengths.h"
#include "match/strong/table.h"

bool searchJunctions;

namespace {

// The search over endgames with junctions stops sooner, as each of its positions costs more.
const long JUNCTION_BUDGET = 1000;

// The work past which the estimate no longer values chains and loops exactly (componentsByLength).
long estimateLimit = WORK_BUDGET;

// The decision on boxes to take is the same all through one turn of taking them: the position
// that the last line taken leads to, and whether boxes are handed back there.
uint64_t takingKey;
bool takingHandsBack;

// The exact search. It looks at the position itself, junctions and all, and cuts its choices by
// three rules: a box whose capture gives nothing away (its free side leads to the edge, or to a
// box with other than two free sides) is taken at once; a box whose free side leads into a chain
// is either taken or handed over with the one double-dealing line (the far side of the box it
// leads to); with nothing to take, one line per chain or loop is tried, and one per kind and
// length among those that meet no junction. A loop or a long chain opened is valued at once from
// the endgame left without it, which the other side either moves on in or hands back.

// Work past which the exact search gives up, and whether it did (its results are then of no use).
long solveLimit;
bool solveGaveUp;

// Boxes still to be looked at by takeFreeBoxes.
int freeBoxWork[2 * MAX_BOXES];

// Takes, ahead, every box whose capture gives nothing away; returns how many were taken.
int takeFreeBoxes() {
    int top = 0;
    for (int word = 0; word < BOX_WORDS; word++) {
        for (uint64_t bits = takeableBits[word]; bits != 0; bits &= bits - 1) {
            freeBoxWork[top++] = word * 64 + __builtin_ctzll(bits);
        }
    }
    int taken = 0;
    while (top > 0) {
        const int box = freeBoxWork[--top];
        if (freeSides[box] != 1) {
            continue;
        }
        const int line = freeLineOf(box, -1);
        const int next = across(line, box);
        if (next != GROUND && freeSides[next] == 2) {
            continue; // into a chain: taken or handed over, as the search finds best
        }
        playAhead(line);
        taken++;
        if (next != GROUND) {
            if (freeSides[next] == 0) {
                taken++;
            } else if (freeSides[next] == 1 && top < 2 * MAX_BOXES) {
                freeBoxWork[top++] = next;
            }
        }
    }
    return taken;
}

// The order in which the exact search tries the openings of an endgame: single boxes, chains of
// two (of each, those that meet a junction first: opening them changes the junction), loops from
// the smallest, then longer chains from the shortest.
int componentRank(const Component &c) {
    if (c.loop) {
        return 4 + c.length;
    }
    return c.length <= 2 ? 2 * (c.length - 1) + (c.junction ? 0 : 1) : 2 * MAX_BOXES + c.length;
}

// Whether handing over `box` with `hand` (the far side of the box its free side `take` leads to)
// gives the box beyond too, and that one leads on to a box that is not the last of a loop: then
// taking `box` and handing over the next two is worth strictly more (the same lines are drawn,
// this side keeps one box more and the other side has one fewer).
bool handsOverMore(int box, int take, int hand) {
    const int next = across(take, box);
    const int beyond = across(hand, next);
    if (beyond == GROUND || freeSides[beyond] != 2) {
        return false;
    }
    const int after = across(freeLineOf(beyond, hand), beyond);
    return after == GROUND || freeSides[after] != 1;
}

// Whether two chains or loops of an endgame are alike: the same kind and length, between the
// same junctions (or the edge). Opening either leads to the same position but for the two
// swapped, worth the same.
bool sameShape(const Component &a, const Component &b) {
    if (a.loop != b.loop || a.length != b.length) {
        return false;
    }
    return (a.ends[0] == b.ends[0] && a.ends[1] == b.ends[1]) ||
           (a.ends[0] == b.ends[1] && a.ends[1] == b.ends[0]);
}

int solveFrom(int alpha, int beta);

// The value, for the side to move, of drawing `line` now: it moves on when the line takes a box,
// else the other side moves.
int valueOfLine(int line, int alpha, int beta) {
    const int base = undoTop;
    playAhead(line);
    int completed = 0;
    for (int k = 0; k < 2; k++) {
        const int box = lineBox[line][k];
        if (box != GROUND && freeSides[box] == 0) {
            completed++;
        }
    }
    const int value = completed > 0 ? completed + solveFrom(alpha - completed, beta - completed)
                                    : -solveFrom(-beta, -alpha);
    undoTo(base);
    return value;
}

// Whether opening `c` may be valued from the endgame left once it is gone (openingValueWithin): a
// loop, or a chain of three or more whose ends are not the same junction (taken whole, such a chain
// leaves each of its ends with two free sides or more, so that nothing more can be taken).
bool openedWhole(const Component &c) {
    return c.loop || (c.length >= 3 && (c.ends[0] == GROUND || c.ends[0] != c.ends[1]));
}

// The value, for the side to move, of opening `c` (openedWhole): the other side takes all n boxes
// and moves on in the endgame left, worth V to it, or takes all but the last two (four of a loop),
// hands those back, and this side moves on there: max(n + V, n - 2 * hand - V) to the other side.
// Only V is searched, in the window where the result lies above `alpha` (which must be below
// hand - n, what the other side surely leaves this side); the boxes in between are not.
int openingValueWithin(const Component &c, int alpha) {
    const int base = undoTop;
    playAhead(c.opening);
    const int n = captureFrom(lineBox[c.opening], 2);
    const int hand = c.loop ? 4 : 2;
    const int rest = solveFrom(alpha + n - 2 * hand, -n - alpha);
    undoTo(base);
    const int takeAll = -n - rest;
    const int handBack = -n + 2 * hand + rest;
    return takeAll < handBack ? takeAll : handBack;
}

// The exact value for the side to move of the current position, after the boxes that give nothing
// away are taken: negamax with alpha-beta (fail-soft) over the rules' lines, with the endgame
// table.
int solveTaken(int alpha, int beta) {
    const EndgameEntry *entry = findEndgameEntry();
    int hint = -1;
    if (entry != nullptr) {
        const int v = entry->value;
        if (entry->bound == BOUND_EXACT || (entry->bound == BOUND_LOWER && v >= beta) ||
            (entry->bound == BOUND_UPPER && v <= alpha)) {
            return v;
        }
        hint = entry->bestLine;
    }
    const int alphaIn = alpha;
    int best = -INF;
    int bestLine = -1;
    const int box = firstTakeable();
    if (box != GROUND) {
        // Take it, or hand it over with the box it leads to: the table's best first, else the
        // hand-over (the side that can take boxes is more often the side in control, which keeps
        // control by handing them over).
        const int take = freeLineOf(box, -1);
        const int hand = freeLineOf(across(take, box), take);
        const int choices = handsOverMore(box, take, hand) ? 1 : 2;
        const bool handFirst = choices == 2 && (hint == hand || hint < 0);
        const int lines[2] = {handFirst ? hand : take, handFirst ? take : hand};
        for (int i = 0; i < choices && !solveGaveUp; i++) {
            const int value = valueOfLine(lines[i], alpha, beta);
            if (value > best) {
                best = value;
                bestLine = lines[i];
            }
            if (best > alpha) {
                alpha = best;
            }
            if (alpha >= beta) {
                break;
            }
        }
    } else {
        bool junction;
        const int first = componentTop;
        const int count = findComponents(junction);
        int covered = 0;
        for (int i = 0; i < count; i++) {
            const Component &c = componentStack[first + i];
            covered += c.loop ? c.length : c.length + 1;
        }
        if (count < 0 || covered != freeLines) {
            solveGaveUp = true; // a safe line is left: no endgame
            return 0;
        }
        if (!junction) {
            int value = 0;
            if (chainsExact(first, count, solveLimit, value)) {
                return value;
            }
        }
        // The openings in the search's order, the table's best first.
        for (int i = 0; i < count; i++) {
            componentStack[first + i].order = componentRank(componentStack[first + i]);
        }
        for (int i = 1; i < count; i++) {
            const Component c = componentStack[first + i];
            int j = i;
            while (j > 0 && componentStack[first + j - 1].order > c.order) {
                componentStack[first + j] = componentStack[first + j - 1];
                j--;
            }
            componentStack[first + j] = c;
        }
        for (int i = 1; i < count && hint >= 0; i++) {
            if (componentStack[first + i].opening == hint) {
                const Component c = componentStack[first + i];
                for (int j = i; j > 0; j--) {
                    componentStack[first + j] = componentStack[first + j - 1];
                }
                componentStack[first] = c;
                break;
            }
        }
        componentTop += count;
        for (int i = 0; i < count && !solveGaveUp; i++) {
            const Component &c = componentStack[first + i];
            bool same = false;
            for (int j = 0; j < i && !same; j++) {
                same = sameShape(componentStack[first + j], c);
            }
            if (same) {
                continue;
            }
            // The other side takes all but the last two boxes of a chain of three or more (four
            // of a loop) and then takes those too or hands them over, as it likes: it makes at
            // least the boxes less two (four) whatever follows.
            const int most = c.loop ? 4 - c.length : (c.length >= 3 ? 2 - c.length : INF);
            if (most <= alpha) {
                best = most > best ? most : best;
                continue;
            }
            // The first opening with the whole window, the others first with a null one.
            int value;
            if (openedWhole(c)) {
                value = openingValueWithin(c, alpha);
            } else if (bestLine < 0) {
                value = valueOfLine(c.opening, alpha, beta);
            } else {
                value = valueOfLine(c.opening, alpha, alpha + 1);
                if (value > alpha && value < beta && !solveGaveUp) {
                    value = valueOfLine(c.opening, value, beta);
                }
            }
            if (value > best) {
                best = value;
                bestLine = c.opening;
            }
            if (best > alpha) {
                alpha = best;
            }
            if (alpha >= beta) {
                break;
            }
        }
        componentTop = first;
    }
    if (solveGaveUp) {
        return 0;
    }
    storeEndgameEntry(
        best, best <= alphaIn ? BOUND_UPPER : (best >= beta ? BOUND_LOWER : BOUND_EXACT), bestLine);
    return best;
}

// solveTaken, with the boxes that give nothing away taken first (and counted).
int solveFrom(int alpha, int beta) {
    if (solveGaveUp) {
        return 0;
    }
    if (++work > solveLimit) {
        solveGaveUp = true;
        return 0;
    }
    const int base = undoTop;
    int taken = takeFreeBoxes();
    // Boxes that are better taken than handed over are taken too, as far as they go.
    for (int box = firstTakeable(); box != GROUND; box = firstTakeable()) {
        const int take = freeLineOf(box, -1);
        if (!handsOverMore(box, take, freeLineOf(across(take, box), take))) {
            break;
        }
        playAhead(take);
        taken += 1 + takeFreeBoxes();
    }
    const int rest = freeLines == 0 ? 0 : solveTaken(alpha - taken, beta - taken);
    undoTo(base);
    return taken + rest;
}

// Starts an exact search of at most `budget` work.
void startSolve(long budget) {
    solveLimit = work + budget;
    solveGaveUp = false;
    newEndgameRoot();
}

int openingValueOnce(int first, int i);

// The estimate by the chains' lengths of an endgame with junctions, on the side that the game of
// control gives it: where chains meet, the lengths alone often mistake who keeps control, and
// with it the sign of the whole value, which the game of control knows (when it can be valued
// within its budget). The boxes that the lengths count stay as they are.
int withControl(int estimate) {
    const int control = controlValue();
    if (control < 0 || estimate == 0 || (control != 0) == (estimate > 0)) {
        return estimate;
    }
    return -estimate;
}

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
        const int estimate = componentsByLength(first, count, estimateLimit);
        return junction ? withControl(estimate) : estimate;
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

namespace {

// The capture decision by the estimate, for when the exact search runs out of its budget: take
// all, or all but the last two (four) of one arm and hand those back.
int captureLineByEstimate() {
    int seeds[MAX_BOXES];
    const int seedCount = takeableBoxes(seeds);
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

// The best openings by the estimate, for when the exact search runs out of its budget.
int openingsByEstimate(int *lines) {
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

} // namespace

bool endgameWasExact;

long endgameBudget() {
    return ENDGAME_BUDGET * 64 / (side * side);
}

int endgameCaptureLine() {
    endgameWasExact = false;
    int seeds[MAX_BOXES];
    const int seedCount = takeableBoxes(seeds);
    // With safe lines left once every box is taken, the middle game goes on: all are taken.
    const int base = undoTop;
    captureFrom(seeds, seedCount);
    const bool endgame = freeLines > 0 && !hasSafeLine();
    undoTo(base);
    if (!endgame) {
        return captureLineByEstimate();
    }
    // A box whose capture gives nothing away is taken first.
    for (int i = 0; i < seedCount; i++) {
        const int line = freeLineOf(seeds[i], -1);
        const int next = across(line, seeds[i]);
        if (next == GROUND || freeSides[next] != 2) {
            endgameWasExact = true;
            takingKey = 0; // the estimate decides afresh if it is needed again
            return line;
        }
    }
    // Else the first of them is taken or handed over with the box it leads to, whichever is worth
    // more; on a tie it is taken: the boxes are the same either way, and those taken are sure.
    const int take = freeLineOf(seeds[0], -1);
    const int hand = freeLineOf(across(take, seeds[0]), take);
    const long before = work;
    startSolve(endgameBudget());
    const int taking = valueOfLine(take, -INF, INF);
    const int handing = valueOfLine(hand, taking, taking + 1);
    if (solveGaveUp) {
        // The estimate with the room it has when it decides alone; the search's work counts after.
        const long spent = work - before;
        work = before;
        const int line = captureLineByEstimate();
        work += spent;
        return line;
    }
    endgameWasExact = true;
    takingKey = 0;
    return handing > taking ? hand : take;
}

int endgameBestOpenings(int *lines) {
    endgameWasExact = false;
    const long before = work;
    startSolve(endgameBudget());
    componentTop = 0;
    const int best = solveFrom(-INF, INF);
    bool junction;
    const int count = solveGaveUp ? -1 : findComponents(junction);
    int bestCount = 0;
    componentTop = count > 0 ? count : 0;
    for (int i = 0; i < count && !solveGaveUp; i++) {
        const int line = componentStack[i].opening;
        if (valueOfLine(line, best - 1, best) >= best) {
            lines[bestCount++] = line;
        }
    }
    componentTop = 0;
    if (solveGaveUp || bestCount == 0) {
        const long spent = work - before;
        work = before;
        const int found = openingsByEstimate(lines);
        work += spent;
        return found;
    }
    endgameWasExact = true;
    return bestCount;
}

int endgameBoundWithin(long budget, int alpha, int beta, bool &exact) {
    const int top = componentTop;
    startSolve(budget);
    const int value = solveFrom(alpha, beta);
    componentTop = top;
    exact = !solveGaveUp;
    if (exact) {
        return value;
    }
    // The estimate by the chains' lengths alone, within the same budget.
    const bool junctions = searchJunctions;
    searchJunctions = false;
    estimateLimit = solveLimit;
    const int estimate = endgameValue();
    estimateLimit = WORK_BUDGET;
    searchJunctions = junctions;
    return estimate;
}

void resetEndgame() {
    takingKey = 0;
    takingHandsBack = false;
    resetLengths();
}
