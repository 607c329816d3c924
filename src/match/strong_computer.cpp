// The strong computer. It thinks on a copy of the board of its own, with boxes and lines
// numbered on the current board, and plays in three phases:
// - boxes to take: it takes them all, unless the position left once they are taken is an endgame
//   in which handing back the last two boxes of a chain (or four of a loop) is worth more, and
//   then it takes all but those and draws the line that hands them over;
// - safe lines left (lines that give no box its third side): while few are left it searches
//   them to the end, scoring each end by the exact endgame that follows, so that the other side
//   is the one to open the first long chain; while many are left it draws one at random;
// - no safe line: every line lies in a chain or a loop, and it opens the one whose exact value
//   (a memoised search over the chains and loops) is best, a chain of two in its middle.
// All of it is integer arithmetic on fixed tables, bounded by node budgets, so a move costs the
// same on every machine and replays the same from the same random draws.
#include "match/strong_computer.h"

#include "match/board.h"
#include "match/computer.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstring>

namespace {

const int MAX_SIDE = 12;
const int MAX_BOXES = MAX_SIDE * MAX_SIDE;
const int MAX_LINES = 2 * MAX_SIDE * (MAX_SIDE + 1);
// The side of a line that lies off the board.
const int GROUND = -1;
// Above any score difference.
const int INF = 10000;

// The search over safe lines is tried while at most this many are left.
const int SAFE_SEARCH_LINES = 30;
// The work of one move, in positions looked at by any of the searches: past it the search over
// safe lines gives up (a random safe line is drawn instead), endgames with junctions (boxes where
// chains meet) are valued by their chains' lengths alone, and endgames of chains and loops are
// estimated (chainsEstimate).
const long WORK_BUDGET = 4000;
// The search over endgames with junctions stops sooner, as each of its positions costs more.
const long JUNCTION_BUDGET = 1000;

// The geometry of the current board, rebuilt when the size changes.
int side;                    // boxes a side; 0 before the first move
int horizontalTotal;         // horizontal lines, numbered first
int lineTotal;               // all lines of the board
int lineBox[MAX_LINES][2];   // the boxes on either side of a line, GROUND off the board
int boxLine[MAX_BOXES][4];   // the four sides of a box
uint64_t lineKey[MAX_LINES]; // each line's share of the position's key

// The position being thought about.
unsigned char drawn[MAX_LINES]; // 1 for a drawn line
int freeSides[MAX_BOXES];       // undrawn sides of each box, 0 once it is owned
int freeLines;                  // undrawn lines of the board
uint64_t positionKey;           // the keys of the drawn lines, XORed

// Lines drawn while looking ahead, to be taken back.
int undoStack[MAX_LINES];
int undoTop;

// Boxes still to be taken by captureFrom (kept out of the stack, which the searches go deep in).
int captureWork[2 * MAX_BOXES];

// Boxes seen in the current walk over chains: seen when the mark equals the stamp.
int visitMark[MAX_BOXES];
int visitStamp;

// One chain or loop of an endgame: its boxes, whether it is a loop, whether an end meets a
// junction, and the line that opens it (an end of a chain, the middle of a chain of two).
struct Component {
    int length;
    int loop;
    int junction;
    int opening;
    int ends[2]; // the junction box at each end of a chain, GROUND for none
    int value;   // what opening it is worth, once known
};
// Components of the positions on the search's path, each level above the one before.
const int COMPONENT_STACK = 4096;
Component componentStack[COMPONENT_STACK];
int componentTop;

// Safe lines of the positions on the search's path.
const int SAFE_STACK = 8192;
int safeStack[SAFE_STACK];
int safeTop;

// Values of endgames of independent chains and loops, by their lengths alone: exact, so they are
// kept from move to move. Types are chain lengths 1..144 and loop lengths 144 + (4..144).
const int TYPE_COUNT = 2 * MAX_BOXES + 1;
int typeCount[TYPE_COUNT]; // components of each type in the endgame being valued
int presentTypes[TYPE_COUNT];
int presentTotal;
struct ValueEntry {
    uint64_t key;
    int value;
};
const int CHAIN_MEMO_SIZE = 1 << 16;
// Endgames with more sub-endgames than this (the product of each kind's count plus one) are
// estimated instead (chainsEstimate).
const long CHAIN_STATES = 1000;
ValueEntry chainMemo[CHAIN_MEMO_SIZE];

// Positions valued during the current move, by their key: endgames with junctions and positions
// of the safe-line search (with the kind of bound). Entries of earlier moves have older stamps.
enum { BOUND_EXACT, BOUND_LOWER, BOUND_UPPER };
struct PositionEntry {
    uint64_t key;
    unsigned stamp;
    int value;
    int bound;
    int depth; // safe lines searched below it
};
const int POSITION_MEMO_SIZE = 1 << 15;
PositionEntry junctionMemo[POSITION_MEMO_SIZE];
PositionEntry safeMemo[POSITION_MEMO_SIZE];
unsigned moveStamp;

// The decision on boxes to take is the same all through one turn of taking them: the position
// that the last line taken leads to, and whether boxes are handed back there.
uint64_t takingKey;
bool takingHandsBack;

// Positions looked at in the current move, and whether the safe-line search ran out.
long work;
bool safeGaveUp;
bool reachedDepth;
// Whether endgames with junctions are searched (at the move's own choice) or valued by their
// chains' lengths alone (at the ends of the safe-line search, which are many).
bool searchJunctions;

// A 64-bit mix of a number (splitmix64), for the position keys.
uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void buildGeometry(int n) {
    if (side == n) {
        return;
    }
    side = n;
    horizontalTotal = n * (n + 1);
    lineTotal = 2 * horizontalTotal;
    for (int y = 0; y <= n; y++) {
        for (int x = 0; x < n; x++) {
            const int line = y * n + x;
            lineBox[line][0] = y > 0 ? (y - 1) * n + x : GROUND;
            lineBox[line][1] = y < n ? y * n + x : GROUND;
        }
    }
    for (int y = 0; y < n; y++) {
        for (int x = 0; x <= n; x++) {
            const int line = horizontalTotal + y * (n + 1) + x;
            lineBox[line][0] = x > 0 ? y * n + x - 1 : GROUND;
            lineBox[line][1] = x < n ? y * n + x : GROUND;
        }
    }
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n; x++) {
            const int box = y * n + x;
            boxLine[box][0] = y * n + x;
            boxLine[box][1] = (y + 1) * n + x;
            boxLine[box][2] = horizontalTotal + y * (n + 1) + x;
            boxLine[box][3] = horizontalTotal + y * (n + 1) + x + 1;
        }
    }
    for (int line = 0; line < lineTotal; line++) {
        lineKey[line] = mix(static_cast<uint64_t>(n) * 1000 + static_cast<uint64_t>(line) + 1);
    }
}

// The dot and direction of a line, in the board's own indices.
void lineDot(int line, int &x, int &y, int &vertical) {
    if (line < horizontalTotal) {
        x = line % side;
        y = line / side;
        vertical = 0;
    } else {
        x = (line - horizontalTotal) % (side + 1);
        y = (line - horizontalTotal) / (side + 1);
        vertical = 1;
    }
}

void loadPosition() {
    buildGeometry(boardSize);
    freeLines = 0;
    positionKey = 0;
    for (int line = 0; line < lineTotal; line++) {
        int x, y, vertical;
        lineDot(line, x, y, vertical);
        drawn[line] = isDrawn(lineOwner(x + boardMargin, y + boardMargin, vertical)) ? 1 : 0;
        if (drawn[line]) {
            positionKey ^= lineKey[line];
        } else {
            freeLines++;
        }
    }
    for (int box = 0; box < side * side; box++) {
        freeSides[box] = 0;
        for (int s = 0; s < 4; s++) {
            freeSides[box] += drawn[boxLine[box][s]] ? 0 : 1;
        }
    }
    undoTop = 0;
}

void play(int line) {
    drawn[line] = 1;
    freeLines--;
    positionKey ^= lineKey[line];
    for (int k = 0; k < 2; k++) {
        if (lineBox[line][k] != GROUND) {
            freeSides[lineBox[line][k]]--;
        }
    }
}

void unplay(int line) {
    drawn[line] = 0;
    freeLines++;
    positionKey ^= lineKey[line];
    for (int k = 0; k < 2; k++) {
        if (lineBox[line][k] != GROUND) {
            freeSides[lineBox[line][k]]++;
        }
    }
}

void playAhead(int line) {
    play(line);
    undoStack[undoTop++] = line;
}

void undoTo(int base) {
    while (undoTop > base) {
        unplay(undoStack[--undoTop]);
    }
}

// The box across `line` from `box` (GROUND off the board).
int across(int line, int box) {
    return lineBox[line][0] == box ? lineBox[line][1] : lineBox[line][0];
}

// The first undrawn side of `box` other than `except`; -1 when there is none.
int freeLineOf(int box, int except) {
    for (int s = 0; s < 4; s++) {
        const int line = boxLine[box][s];
        if (!drawn[line] && line != except) {
            return line;
        }
    }
    return -1;
}

// A line is safe when it gives no box its third side.
bool isSafe(int line) {
    if (drawn[line]) {
        return false;
    }
    for (int k = 0; k < 2; k++) {
        const int box = lineBox[line][k];
        if (box != GROUND && freeSides[box] < 3) {
            return false;
        }
    }
    return true;
}

bool hasSafeLine() {
    for (int line = 0; line < lineTotal; line++) {
        if (isSafe(line)) {
            return true;
        }
    }
    return false;
}

// Takes, ahead, every box that can be taken from the boxes in `seeds` on (a box with one free
// side, and the boxes that its capture leaves with one); returns how many were taken.
int captureFrom(const int *seeds, int seedCount) {
    int *work = captureWork;
    int top = 0;
    for (int i = 0; i < seedCount && top < 2 * MAX_BOXES; i++) {
        if (seeds[i] != GROUND && freeSides[seeds[i]] == 1) {
            work[top++] = seeds[i];
        }
    }
    int taken = 0;
    while (top > 0) {
        const int box = work[--top];
        if (freeSides[box] != 1) {
            continue;
        }
        const int line = freeLineOf(box, -1);
        playAhead(line);
        for (int k = 0; k < 2; k++) {
            const int other = lineBox[line][k];
            if (other == GROUND) {
                continue;
            }
            if (freeSides[other] == 0) {
                taken++;
            } else if (freeSides[other] == 1 && top < 2 * MAX_BOXES) {
                work[top++] = other;
            }
        }
    }
    return taken;
}

// From `start` out through `line`, over boxes with two free sides: how many boxes it passed, the
// last line crossed and what it ended at (0 the edge, 1 a junction, 2 back at `start`).
int walkChain(int start, int line, int &endLine, int &endKind, int &endBox) {
    int box = start;
    int steps = 0;
    for (;;) {
        const int next = across(line, box);
        endBox = GROUND;
        if (next == GROUND) {
            endKind = 0;
            break;
        }
        if (next == start) {
            endKind = 2;
            break;
        }
        if (freeSides[next] != 2) {
            endKind = 1;
            endBox = next;
            break;
        }
        visitMark[next] = visitStamp;
        steps++;
        line = freeLineOf(next, line);
        box = next;
    }
    endLine = line;
    return steps;
}

// The chains and loops of an endgame (no box to take, no safe line), pushed onto the component
// stack; returns how many, or -1 when the stack is full. `junction` tells whether any box has
// three or four free sides.
int findComponents(bool &junction) {
    visitStamp++;
    junction = false;
    const int boxes = side * side;
    int count = 0;
    for (int box = 0; box < boxes; box++) {
        if (freeSides[box] >= 3) {
            junction = true;
        }
        if (freeSides[box] != 2 || visitMark[box] == visitStamp) {
            continue;
        }
        if (componentTop + count >= COMPONENT_STACK) {
            return -1;
        }
        visitMark[box] = visitStamp;
        const int first = freeLineOf(box, -1);
        const int second = freeLineOf(box, first);
        Component &c = componentStack[componentTop + count];
        int end1, kind1, box1;
        const int steps1 = walkChain(box, first, end1, kind1, box1);
        if (kind1 == 2) {
            c = {steps1 + 1, 1, 0, first, {GROUND, GROUND}, 0};
        } else {
            int end2, kind2, box2;
            const int steps2 = walkChain(box, second, end2, kind2, box2);
            const int length = steps1 + steps2 + 1;
            const int opening = length == 2 ? (steps1 == 1 ? first : second) : end1;
            c = {length, 0, kind1 == 1 || kind2 == 1, opening, {box1, box2}, 0};
        }
        count++;
    }
    return count;
}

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

PositionEntry *findEntry(PositionEntry *memo) {
    PositionEntry &entry = memo[positionKey & (POSITION_MEMO_SIZE - 1)];
    return entry.stamp == moveStamp && entry.key == positionKey ? &entry : nullptr;
}

void storeEntry(PositionEntry *memo, int value, int bound, int depth) {
    PositionEntry &entry = memo[positionKey & (POSITION_MEMO_SIZE - 1)];
    entry = {positionKey, moveStamp, value, bound, depth};
}

int endgameValue();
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

// The value of an endgame for the side to move, which must open a chain or a loop: boxes it
// gets minus boxes the other side gets, of those left.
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
    if (PositionEntry *entry = findEntry(junctionMemo)) {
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
    storeEntry(junctionMemo, best, BOUND_EXACT, 0);
    return best;
}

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
    if (PositionEntry *entry = findEntry(safeMemo)) {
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
    storeEntry(safeMemo, best,
               best <= alphaIn ? BOUND_UPPER : (best >= beta ? BOUND_LOWER : BOUND_EXACT), depth);
    return best;
}

// One of `count` equal lines, by a draw when there is a choice; -1 for none.
int pickOne(const int *lines, int count) {
    if (count <= 0) {
        return -1;
    }
    return count == 1 ? lines[0] : lines[sysRandom() % count];
}

// The boxes that can be taken now, as arms: a run of boxes from one with a single free side,
// over boxes with two, to the edge or a junction (a chain's arm), or to another box with a
// single free side (what is left of an opened loop).
struct Arm {
    int length;
    int loop;
    int takeLine; // takes the arm's first box
    int handLine; // with two boxes left of a chain, or four of a loop: the line that hands them
};

int findArms(Arm *arms) {
    visitStamp++;
    int count = 0;
    for (int box = 0; box < side * side; box++) {
        if (freeSides[box] != 1 || visitMark[box] == visitStamp) {
            continue;
        }
        visitMark[box] = visitStamp;
        Arm &arm = arms[count++];
        arm = {1, 0, freeLineOf(box, -1), -1};
        int line = arm.takeLine;
        int at = box;
        for (;;) {
            const int next = across(line, at);
            if (next == GROUND || freeSides[next] >= 3) {
                break;
            }
            visitMark[next] = visitStamp;
            arm.length++;
            if (freeSides[next] == 1) {
                arm.loop = 1;
                break;
            }
            line = freeLineOf(next, line);
            at = next;
            if (arm.length == 2) {
                arm.handLine = line; // the far side of the second box, or the middle of four
            }
        }
    }
    return count;
}

// With boxes to take: the next line of taking them all, or of taking all but the last two (four)
// and handing those back, whichever is worth more for the rest of the match.
int chooseCapture() {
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
            for (int i = 0; i < armCount; i++) {
                if (i != kept) {
                    return arms[i].takeLine;
                }
            }
            return arms[kept].length > handBack ? arms[kept].takeLine : arms[kept].handLine;
        }
    }
    return arms[0].takeLine;
}

// With safe lines left: the best line of the deepest search over them that finished within the
// budget, one more line deep each time, until a search reaches the end of the safe lines
// everywhere; with too many lines, or no search finished, one at random.
int chooseSafe() {
    safeTop = 0;
    const int count = findSafeLines();
    int best[MAX_LINES];
    int bestCount = 0;
    int found[MAX_LINES];
    if (count <= SAFE_SEARCH_LINES) {
        for (int depth = 0; depth < count; depth++) {
            safeGaveUp = false;
            reachedDepth = false;
            moveStamp++; // a fresh table for each depth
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
            std::memcpy(best, found, sizeof(int) * static_cast<size_t>(foundCount));
            if (!reachedDepth) {
                break;
            }
        }
    }
    searchJunctions = true;
    return bestCount > 0 ? pickOne(best, bestCount) : pickOne(safeStack, count);
}

// With neither boxes to take nor safe lines: the opening of the chain or loop worth most.
int chooseOpening() {
    bool junction;
    componentTop = 0;
    const int count = findComponents(junction);
    componentTop = count;
    int best[MAX_LINES];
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
            best[bestCount++] = c.opening;
        }
    }
    componentTop = 0;
    return pickOne(best, bestCount);
}

} // namespace

bool strongComputerChoose(int &x, int &y, int &vertical) {
    loadPosition();
    if (freeLines == 0) {
        return false;
    }
    moveStamp++;
    work = 0;
    searchJunctions = true;
    componentTop = 0;
    safeTop = 0;
    bool capture = false;
    for (int box = 0; box < side * side; box++) {
        if (freeSides[box] == 1) {
            capture = true;
        }
    }
    int line;
    if (capture) {
        line = chooseCapture();
        takingKey = positionKey ^ lineKey[line];
    } else if (hasSafeLine()) {
        line = chooseSafe();
    } else {
        line = chooseOpening();
    }
    for (int l = 0; line < 0; l++) {
        line = drawn[l] ? -1 : l; // never wanted: the first free line rather than none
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
    side = 0;
    moveStamp = 0;
    takingKey = 0;
    takingHandsBack = false;
    std::memset(chainMemo, 0, sizeof chainMemo);
    std::memset(junctionMemo, 0, sizeof junctionMemo);
    std::memset(safeMemo, 0, sizeof safeMemo);
    std::memset(typeCount, 0, sizeof typeCount);
}
