// The duel's exact solver. Boxes are coins and lines are strings: a string joins the one or two
// boxes beside its line, or a box and the ground beyond the board's edge. Drawing a line cuts
// its string; a coin with no string left is a claimed box. The search is negamax with alpha-beta
// on the box difference, over these moves:
// - a coin with one string left whose string leads to the ground or to a coin with other than
//   two strings is taken at once (taking it costs nothing);
// - otherwise, with coins to take, only their takes and their double-dealing lines (cutting the
//   other string of the coin a coin to take leads to, which leaves the two to the other side);
// - otherwise every safe line (one whose coins all keep two strings or more), and one line of
//   each chain or loop of coins with two strings: the middle one of a chain of two, so that it
//   cannot be handed back, any one of the others, which are all worth the same.
// Positions met are kept in a table by a Zobrist key of the lines left, with the lines
// themselves, so that two positions that share a key are never taken for each other.
#include "solver.h"

#include "match/board.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const int MAX_SIDE = 12;
const int MAX_BOXES = MAX_SIDE * MAX_SIDE;
// The ground, as the node at the far end of an edge line's string.
const int GROUND = MAX_BOXES;
const int WORDS = (SOLVER_MAX_LINES + 63) / 64;
const int INF = 1000;
// The table: 2^TABLE_BITS entries, in buckets of two.
const int TABLE_BITS = 20;

// One string: the two nodes it joins and where its line lies on the board.
struct String {
    int end[2];
    SolverLine line;
};

// The board's geometry, set up for one size and margin.
int side = 0;   // boxes a side, 0 before the first set-up
int origin = 0; // the first dot's index on both axes
int boxCount = 0;
int stringCount = 0;
String strings[SOLVER_MAX_LINES];
int boxStrings[MAX_BOXES][4];            // the four strings of each coin
int stringAt[GRID_CELLS][GRID_CELLS][2]; // a line's string, -1 off the board
std::uint64_t zobrist[SOLVER_MAX_LINES]; // each string's part of a position's key

// The position being searched: the strings left, each coin's count of them, the key, how many
// coins have one string left and how many strings are left.
std::uint64_t left[WORDS];
int degree[MAX_BOXES + 1];
std::uint64_t key;
int loose;
int freeCount;

// The loaded position, to which every search returns.
struct Saved {
    std::uint64_t left[WORDS];
    int degree[MAX_BOXES + 1];
    std::uint64_t key;
    int loose;
    int freeCount;
};
Saved root;
bool rootSolved = false; // solverSolve valued the loaded position
int rootValue = 0;

// The search's work: positions searched by the current call, its budget, and whether it ran out.
long long nodes = 0;
long long budget = 0;
bool aborted = false;
long long collisions = 0; // look-ups whose key matched another position

// One entry of the table: a position (its key and strings), bounds on its value, the best string
// found and how many strings it has (entries nearer the start of a match are kept first).
struct Entry {
    std::uint64_t key;
    std::uint64_t left[WORDS];
    std::int16_t lower;
    std::int16_t upper;
    std::int16_t best;
    std::int16_t freeCount; // -1 for an empty entry
};
std::vector<Entry> table;

// Values of positions of chains and loops alone, by their lengths: each one's code (twice its
// length, plus one for a loop), sorted, as the key.
std::unordered_map<std::string, int> plainValues;

// Marks for walking chains: a coin is seen in the current walk when its mark is `stamp`.
unsigned seen[MAX_BOXES + 1];
unsigned stamp = 0;

std::uint64_t splitMix(std::uint64_t &state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void clearTable() {
    Entry empty;
    std::memset(&empty, 0, sizeof empty);
    empty.freeCount = -1;
    table.assign(static_cast<size_t>(1) << TABLE_BITS, empty);
    plainValues.clear();
    collisions = 0;
}

int boxIndex(int bx, int by) {
    if (bx < origin || by < origin || bx >= origin + side || by >= origin + side) {
        return GROUND;
    }
    return (bx - origin) * side + (by - origin);
}

// The strings of a board of `size` boxes a side from dot `first`, and an empty table.
void setUp(int size, int first) {
    side = size;
    origin = first;
    boxCount = size * size;
    stringCount = 0;
    std::memset(stringAt, -1, sizeof stringAt);
    const int last = first + size;
    for (int x = first; x <= last; x++) {
        for (int y = first; y <= last; y++) {
            if (x < last) {
                stringAt[x][y][0] = stringCount;
                strings[stringCount++] = {{boxIndex(x, y - 1), boxIndex(x, y)}, {x, y, 0}};
            }
            if (y < last) {
                stringAt[x][y][1] = stringCount;
                strings[stringCount++] = {{boxIndex(x - 1, y), boxIndex(x, y)}, {x, y, 1}};
            }
        }
    }
    int filled[MAX_BOXES] = {};
    for (int s = 0; s < stringCount; s++) {
        for (int e : strings[s].end) {
            if (e != GROUND) {
                boxStrings[e][filled[e]++] = s;
            }
        }
    }
    std::uint64_t state = 0x5175616472696c6cULL + static_cast<std::uint64_t>(size);
    for (int s = 0; s < stringCount; s++) {
        zobrist[s] = splitMix(state);
    }
    clearTable();
}

bool isLeft(int s) {
    return (left[s >> 6] >> (s & 63)) & 1;
}

int otherEnd(int s, int node) {
    return strings[s].end[0] == node ? strings[s].end[1] : strings[s].end[0];
}

// A string of coin `b` that is left, other than `except`; -1 when none.
int stringOf(int b, int except) {
    for (int s : boxStrings[b]) {
        if (s != except && isLeft(s)) {
            return s;
        }
    }
    return -1;
}

// Cuts string `s`; returns the coins it claims.
int cut(int s) {
    left[s >> 6] &= ~(1ULL << (s & 63));
    key ^= zobrist[s];
    freeCount--;
    int claimed = 0;
    for (int e : strings[s].end) {
        if (e == GROUND) {
            continue;
        }
        const int d = --degree[e];
        if (d == 1) {
            loose++;
        } else if (d == 0) {
            loose--;
            claimed++;
        }
    }
    return claimed;
}

void uncut(int s) {
    left[s >> 6] |= 1ULL << (s & 63);
    key ^= zobrist[s];
    freeCount++;
    for (int e : strings[s].end) {
        if (e == GROUND) {
            continue;
        }
        const int d = ++degree[e];
        if (d == 1) {
            loose++;
        } else if (d == 2) {
            loose--;
        }
    }
}

void saveRoot() {
    std::memcpy(root.left, left, sizeof left);
    std::memcpy(root.degree, degree, sizeof degree);
    root.key = key;
    root.loose = loose;
    root.freeCount = freeCount;
}

void restoreRoot() {
    std::memcpy(left, root.left, sizeof left);
    std::memcpy(degree, root.degree, sizeof degree);
    key = root.key;
    loose = root.loose;
    freeCount = root.freeCount;
}

// The board as it stands, as the position.
void load() {
    if (side != boardSize || origin != boardMargin) {
        setUp(boardSize, boardMargin);
    }
    std::memset(left, 0, sizeof left);
    std::memset(degree, 0, sizeof degree);
    key = 0;
    loose = 0;
    freeCount = 0;
    for (int s = 0; s < stringCount; s++) {
        const SolverLine &l = strings[s].line;
        if (isDrawn(lineOwner(l.x, l.y, l.vertical))) {
            continue;
        }
        left[s >> 6] |= 1ULL << (s & 63);
        key ^= zobrist[s];
        freeCount++;
        for (int e : strings[s].end) {
            if (e != GROUND) {
                degree[e]++;
            }
        }
    }
    for (int b = 0; b < boxCount; b++) {
        loose += degree[b] == 1;
    }
    degree[GROUND] = INF;
    saveRoot();
    rootSolved = false;
}

bool samePosition(const Entry &e) {
    return e.key == key && std::memcmp(e.left, left, sizeof left) == 0;
}

Entry *probe() {
    Entry *bucket = &table[(key & ((1ULL << TABLE_BITS) - 1)) & ~1ULL];
    for (int i = 0; i < 2; i++) {
        if (bucket[i].freeCount >= 0 && bucket[i].key == key) {
            if (samePosition(bucket[i])) {
                return &bucket[i];
            }
            collisions++;
        }
    }
    return nullptr;
}

void store(int lower, int upper, int best) {
    Entry *bucket = &table[(key & ((1ULL << TABLE_BITS) - 1)) & ~1ULL];
    for (int i = 0; i < 2; i++) {
        Entry &e = bucket[i];
        if (e.freeCount >= 0 && samePosition(e)) {
            if (lower > e.lower) {
                e.lower = static_cast<std::int16_t>(lower);
            }
            if (upper < e.upper) {
                e.upper = static_cast<std::int16_t>(upper);
            }
            e.best = static_cast<std::int16_t>(best);
            return;
        }
    }
    Entry fresh;
    fresh.key = key;
    std::memcpy(fresh.left, left, sizeof left);
    fresh.lower = static_cast<std::int16_t>(lower);
    fresh.upper = static_cast<std::int16_t>(upper);
    fresh.best = static_cast<std::int16_t>(best);
    fresh.freeCount = static_cast<std::int16_t>(freeCount);
    // The first of the two holds the larger position, the second the latest one.
    if (freeCount >= bucket[0].freeCount) {
        bucket[1] = bucket[0];
        bucket[0] = fresh;
    } else {
        bucket[1] = fresh;
    }
}

void nextStamp() {
    if (++stamp == 0) {
        std::memset(seen, 0, sizeof seen);
        stamp = 1;
    }
}

// The value for the side to move of chains and loops that meet nowhere, with no coin to take:
// it opens one, and the other side takes it whole or keeps control by handing back the last
// two boxes of a chain of three or more, four of a loop; a chain of two is opened in its
// middle, so that it cannot be handed back. `codes` as in plainValues, sorted.
int plainValue(const std::string &codes) {
    if (codes.empty()) {
        return 0;
    }
    const auto known = plainValues.find(codes);
    if (known != plainValues.end()) {
        return known->second;
    }
    nodes++;
    int best = -INF;
    for (size_t i = 0; i < codes.size(); i++) {
        if (i > 0 && codes[i] == codes[i - 1]) {
            continue;
        }
        const int code = static_cast<unsigned char>(codes[i]);
        const int length = code / 2;
        std::string rest = codes;
        rest.erase(i, 1);
        const int after = plainValue(rest);
        // What the other side makes of it, taking all or handing back.
        int taker = length + after;
        if (code % 2 == 1) {
            taker = std::max(taker, length - 8 - after);
        } else if (length >= 3) {
            taker = std::max(taker, length - 4 - after);
        }
        best = std::max(best, -taker);
    }
    plainValues[codes] = best;
    return best;
}

// The strings of the chain or loop of coin `b` (which has two strings), marking its coins seen;
// returns how many, and its length in coins.
int chainOf(int b, int *out, int &length) {
    seen[b] = stamp;
    const int first = stringOf(b, -1);
    const int second = stringOf(b, first);
    int count = 0;
    length = 1;
    out[count++] = first;
    for (int dir = 0; dir < 2; dir++) {
        int prev = b;
        int s = dir == 0 ? first : second;
        if (dir == 1) {
            out[count++] = second;
        }
        for (;;) {
            const int n = otherEnd(s, prev);
            if (n == b) {
                return count; // a loop: every string met once
            }
            if (degree[n] != 2) {
                break;
            }
            seen[n] = stamp;
            length++;
            s = stringOf(n, s);
            out[count++] = s;
            prev = n;
        }
    }
    return count;
}

// The moves of a position with no coin to take, in the order to try them: safe strings first,
// then one string of each chain and loop, the shortest first. Returns how many. `plain` tells
// whether the position is chains and loops alone (no safe string, no coin with three strings or
// more), and then `codes` holds them as plainValue takes them.
int movesWithoutCapture(int *moves, bool &plain, std::string &codes) {
    int rank[SOLVER_MAX_LINES];
    int count = 0;
    for (int w = 0; w < WORDS; w++) {
        for (std::uint64_t bits = left[w]; bits != 0; bits &= bits - 1) {
            const int s = w * 64 + __builtin_ctzll(bits);
            if (degree[strings[s].end[0]] >= 3 && degree[strings[s].end[1]] >= 3) {
                rank[count] = 0;
                moves[count++] = s;
            }
        }
    }
    nextStamp();
    for (int b = 0; b < boxCount; b++) {
        if (degree[b] != 2 || seen[b] == stamp) {
            continue;
        }
        seen[b] = stamp;
        const int first = stringOf(b, -1);
        const int second = stringOf(b, first);
        int length = 1;
        bool loop = false;
        bool boxBeyond[2] = {false, false};
        for (int dir = 0; dir < 2 && !loop; dir++) {
            int prev = b;
            int s = dir == 0 ? first : second;
            for (;;) {
                const int n = otherEnd(s, prev);
                if (n == b) {
                    loop = true;
                    break;
                }
                if (degree[n] != 2) {
                    break;
                }
                if (prev == b) {
                    boxBeyond[dir] = true;
                }
                seen[n] = stamp;
                length++;
                s = stringOf(n, s);
                prev = n;
            }
        }
        int opening = first;
        if (!loop && length == 2) {
            opening = boxBeyond[0] ? first : second;
        }
        rank[count] = loop ? 2 * length + 1 : 2 * length;
        moves[count++] = opening;
    }
    plain = count > 0 && rank[0] > 0;
    for (int b = 0; b < boxCount && plain; b++) {
        plain = degree[b] < 3;
    }
    // Insertion sort by rank, stable.
    for (int i = 1; i < count; i++) {
        const int m = moves[i], r = rank[i];
        int j = i - 1;
        while (j >= 0 && rank[j] > r) {
            moves[j + 1] = moves[j];
            rank[j + 1] = rank[j];
            j--;
        }
        moves[j + 1] = m;
        rank[j + 1] = r;
    }
    if (plain) {
        codes.clear();
        for (int i = 0; i < count; i++) {
            codes += static_cast<char>(rank[i]);
        }
    }
    return count;
}

// The moves of a position whose coins to take all lead to coins with two strings: taking each,
// and double-dealing each (cutting the other string of the coin n it leads to, which leaves the
// two to the other side), but for two kinds of double-dealing line worth less than another move:
// - one leading on to a coin m with two strings whose other string does not lead to a coin to
//   take (in the middle of a chain: taking on and double-dealing at its end is better);
// - one while another coin to take leads neither to n nor to m (taking that one first is better).
// Returns how many, the takes first.
int movesWithCapture(int *moves) {
    int coins[MAX_BOXES];
    int neighbours[MAX_BOXES];
    int count = 0;
    for (int b = 0; b < boxCount; b++) {
        if (degree[b] == 1) {
            coins[count] = b;
            moves[count] = stringOf(b, -1);
            neighbours[count] = otherEnd(moves[count], b);
            count++;
        }
    }
    const int takes = count;
    for (int i = 0; i < takes; i++) {
        const int n = neighbours[i];
        const int deal = stringOf(n, moves[i]);
        const int m = otherEnd(deal, n);
        if (m != GROUND && degree[m] == 2) {
            const int k = otherEnd(stringOf(m, deal), m);
            if (k == GROUND || degree[k] != 1) {
                continue;
            }
        }
        bool dominated = false;
        for (int j = 0; j < takes && !dominated; j++) {
            dominated = j != i && coins[j] != m && neighbours[j] != n && neighbours[j] != m;
        }
        for (int j = 0; j < count && !dominated; j++) {
            dominated = moves[j] == deal; // the middle of three coins: a take already listed
        }
        if (!dominated) {
            moves[count++] = deal;
        }
    }
    return count;
}

int search(int alpha, int beta);

// The value of a position with strings left in which every coin to take leads to a coin with two
// strings (`capture`) or there is none, within (a, b).
int searchMoves(int a, int b, bool capture) {
    int hint = -1;
    if (const Entry *e = probe()) {
        hint = e->best;
        if (e->lower >= b || e->lower == e->upper) {
            return e->lower;
        }
        if (e->upper <= a) {
            return e->upper;
        }
        a = std::max(a, static_cast<int>(e->lower));
        b = std::min(b, static_cast<int>(e->upper));
    }
    int moves[SOLVER_MAX_LINES];
    int count;
    if (capture) {
        count = movesWithCapture(moves);
    } else {
        bool plain = false;
        std::string codes;
        count = movesWithoutCapture(moves, plain, codes);
        if (plain) {
            // Chains and loops alone: valued by their lengths.
            const int value = plainValue(codes);
            store(value, value, -1);
            return value;
        }
    }
    for (int i = 1; i < count && hint >= 0; i++) {
        if (moves[i] == hint) {
            moves[i] = moves[0];
            moves[0] = hint;
            break;
        }
    }
    const int low = a;
    int best = -INF;
    int bestMove = -1;
    for (int i = 0; i < count; i++) {
        const int claimed = cut(moves[i]);
        const int v = claimed > 0 ? claimed + search(a - claimed, b - claimed) : -search(-b, -a);
        uncut(moves[i]);
        if (aborted) {
            return 0;
        }
        if (v > best) {
            best = v;
            bestMove = moves[i];
            if (v > a) {
                a = v;
                if (a >= b) {
                    break;
                }
            }
        }
    }
    if (best <= low) {
        store(-INF, best, bestMove);
    } else if (best >= b) {
        store(best, INF, bestMove);
    } else {
        store(best, best, bestMove);
    }
    return best;
}

// The value of the position for the side to move, within (alpha, beta) as alpha-beta gives it.
// On running out of budget it returns at once, leaving the position for restoreRoot.
int search(int alpha, int beta) {
    if (++nodes > budget) {
        aborted = true;
        return 0;
    }
    // Coins that cost nothing to take are taken, and so is the one coin to take in the middle of
    // a chain, where taking is the only move movesWithCapture would list.
    int taken[MAX_BOXES];
    int takenCount = 0;
    int gained = 0;
    bool capture = false; // a coin to take is left, whose string leads to a coin with two strings
    while (loose > 0 && !capture) {
        int free = -1;
        int chained = -1; // the take of a coin whose double-dealing line movesWithCapture drops
        for (int b = 0; b < boxCount && free < 0; b++) {
            if (degree[b] == 1) {
                const int s = stringOf(b, -1);
                const int n = otherEnd(s, b);
                if (degree[n] != 2) {
                    free = s;
                } else if (loose == 1) {
                    const int deal = stringOf(n, s);
                    const int m = otherEnd(deal, n);
                    if (m != GROUND && degree[m] == 2) {
                        chained = s; // m's other string cannot lead to a coin to take: none left
                    }
                }
            }
        }
        if (free < 0) {
            free = chained;
        }
        if (free < 0) {
            capture = true;
        } else {
            gained += cut(free);
            taken[takenCount++] = free;
        }
    }
    const int result = freeCount > 0 ? searchMoves(alpha - gained, beta - gained, capture) : 0;
    if (aborted) {
        return 0;
    }
    for (int i = takenCount - 1; i >= 0; i--) {
        uncut(taken[i]);
    }
    return result + gained;
}

// The value of cutting string `s` of the loaded position, within (alpha, beta); false when the
// budget ran out.
bool valueOfString(int s, int alpha, int beta, int &value) {
    const int claimed = cut(s);
    value =
        claimed > 0 ? claimed + search(alpha - claimed, beta - claimed) : -search(-beta, -alpha);
    restoreRoot();
    return !aborted;
}

void startWork(long nodeBudget) {
    nodes = 0;
    budget = nodeBudget;
    aborted = false;
    restoreRoot();
}

} // namespace

void solverReset() {
    side = 0;
    origin = 0;
    table.clear();
    table.shrink_to_fit();
    plainValues.clear();
    collisions = 0;
    nodes = 0;
    rootSolved = false;
}

bool solverSolve(long nodeBudget, int &value) {
    load();
    startWork(nodeBudget);
    const int v = search(-INF, INF);
    restoreRoot();
    if (aborted) {
        return false;
    }
    rootSolved = true;
    rootValue = v;
    value = v;
    return true;
}

int solverBestLines(long nodeBudget, SolverLine *out) {
    if (!rootSolved) {
        return -1;
    }
    startWork(nodeBudget);
    // With no coin to take, the lines of a chain of three or more or of a loop are all worth the
    // same, and so are the two of a chain of one: one line of each is searched for them all.
    int same[SOLVER_MAX_LINES];
    for (int s = 0; s < stringCount; s++) {
        same[s] = s;
    }
    if (loose == 0) {
        nextStamp();
        for (int b = 0; b < boxCount; b++) {
            if (degree[b] != 2 || seen[b] == stamp) {
                continue;
            }
            int chain[SOLVER_MAX_LINES];
            int length = 0;
            const int count = chainOf(b, chain, length);
            if (length != 2) {
                for (int i = 0; i < count; i++) {
                    same[chain[i]] = chain[0];
                }
            }
        }
    }
    int values[SOLVER_MAX_LINES];
    int count = 0;
    for (int s = 0; s < stringCount; s++) {
        if (!isLeft(s)) {
            continue;
        }
        if (same[s] == s && !valueOfString(s, rootValue - 1, rootValue, values[s])) {
            return -1;
        }
        if (values[same[s]] >= rootValue) {
            out[count++] = strings[s].line;
        }
    }
    return count;
}

int solverBestMoves(long nodeBudget, SolverLine *out) {
    if (!rootSolved) {
        return -1;
    }
    startWork(nodeBudget);
    int moves[SOLVER_MAX_LINES];
    int count = 0;
    for (int b = 0; b < boxCount; b++) {
        if (degree[b] == 1) {
            const int s = stringOf(b, -1);
            if (degree[otherEnd(s, b)] != 2) {
                moves[count++] = s; // a coin that costs nothing to take: taking it is best
            }
        }
    }
    if (count > 0) {
        for (int i = 0; i < count; i++) {
            out[i] = strings[moves[i]].line;
        }
        return count;
    }
    if (loose > 0) {
        count = movesWithCapture(moves);
    } else {
        bool plain = false;
        std::string codes;
        count = movesWithoutCapture(moves, plain, codes);
    }
    int best = 0;
    for (int i = 0; i < count; i++) {
        int v = 0;
        if (!valueOfString(moves[i], rootValue - 1, rootValue, v)) {
            return -1;
        }
        if (v >= rootValue) {
            out[best++] = strings[moves[i]].line;
        }
    }
    return best;
}

bool solverLineValue(const SolverLine &line, long nodeBudget, int &value) {
    if (side == 0 || line.x < 0 || line.y < 0 || line.x >= GRID_CELLS || line.y >= GRID_CELLS) {
        return false;
    }
    const int s = stringAt[line.x][line.y][line.vertical ? 1 : 0];
    if (s < 0) {
        return false;
    }
    startWork(nodeBudget);
    if (!isLeft(s)) {
        return false;
    }
    return valueOfString(s, -INF, INF, value);
}

int solverSafeLines() {
    int count = 0;
    for (int s = 0; s < stringCount; s++) {
        if (((root.left[s >> 6] >> (s & 63)) & 1) && root.degree[strings[s].end[0]] >= 3 &&
            root.degree[strings[s].end[1]] >= 3) {
            count++;
        }
    }
    return count;
}

int solverJunctions() {
    int count = 0;
    for (int b = 0; b < boxCount; b++) {
        count += root.degree[b] >= 3;
    }
    return count;
}

long long solverNodes() {
    return nodes;
}

long long solverKeyCollisions() {
    return collisions;
}
