// The duel's exact solver against a plain minimax over every free line (alpha-beta alone: no
// capture rules, no table) on small boards and on the game's boards near their end: the position's
// value, each line's value and the set of best lines; and a search that runs out of work leaves
// the solver as it was.
#include "solver.h"

#include "harness.h"

#include "match/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct Line {
    int x, y, vertical;
};

// The free lines of the square of boardSize boxes from dot boardMargin.
std::vector<Line> freeLines() {
    std::vector<Line> lines;
    const int last = boardMargin + boardSize;
    for (int x = boardMargin; x <= last; x++) {
        for (int y = boardMargin; y <= last; y++) {
            if (x < last && !isDrawn(lineOwner(x, y, 0))) {
                lines.push_back({x, y, 0});
            }
            if (y < last && !isDrawn(lineOwner(x, y, 1))) {
                lines.push_back({x, y, 1});
            }
        }
    }
    return lines;
}

bool boxOnBoard(int x, int y) {
    return x >= boardMargin && y >= boardMargin && x < boardMargin + boardSize &&
           y < boardMargin + boardSize;
}

// The boxes a line just drawn completes (read from LineGrid alone).
int completedBy(const Line &l) {
    const int ox = l.vertical ? l.x - 1 : l.x;
    const int oy = l.vertical ? l.y : l.y - 1;
    int count = 0;
    if (boxOnBoard(l.x, l.y) && isBoxComplete(l.x, l.y) == 0) {
        count++;
    }
    if (boxOnBoard(ox, oy) && isBoxComplete(ox, oy) == 0) {
        count++;
    }
    return count;
}

int bruteForce(int alpha, int beta);

std::string picture() {
    std::string out = "\n";
    const int last = boardMargin + boardSize;
    for (int y = boardMargin; y <= last; y++) {
        for (int x = boardMargin; x <= last; x++) {
            out += "+";
            if (x < last)
                out += isDrawn(lineOwner(x, y, 0)) ? "--" : "  ";
        }
        out += "\n";
        if (y == last)
            break;
        for (int x = boardMargin; x <= last; x++) {
            out += isDrawn(lineOwner(x, y, 1)) ? "|" : " ";
            if (x < last)
                out += "  ";
        }
        out += "\n";
    }
    return out;
}

// Every line of the board, for the minimax to run through.
std::vector<Line> boardLines;

// The value of drawing `l` for the side that draws it, by minimax with alpha-beta over every
// free line: within (alpha, beta) it is exact, outside it a bound.
int bruteLine(const Line &l, int alpha, int beta) {
    lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
    const int claimed = completedBy(l);
    const int value = claimed > 0 ? claimed + bruteForce(alpha - claimed, beta - claimed)
                                  : -bruteForce(-beta, -alpha);
    lineOwner(l.x, l.y, l.vertical) = OWNER_NONE;
    return value;
}

int fewestSidesBeside(const Line &l);

int bruteForce(int alpha, int beta) {
    int best = -1000;
    // Every free line, those that claim a box first (only for the cut-offs' sake).
    for (int pass = 0; pass < 2; pass++) {
        for (const Line &l : boardLines) {
            if (!isDrawn(lineOwner(l.x, l.y, l.vertical)) &&
                (fewestSidesBeside(l) == 1) == (pass == 0)) {
                best = std::max(best, bruteLine(l, std::max(alpha, best), beta));
                if (best >= beta) {
                    return best;
                }
            }
        }
    }
    return best == -1000 ? 0 : best;
}

bool sameLine(const SolverLine &a, const Line &b) {
    return a.x == b.x && a.y == b.y && a.vertical == b.vertical;
}

// Compares the solver with plain minimax on the board as it stands: the value, every line's
// value and the best lines.
void expectExact() {
    const std::vector<Line> lines = freeLines();
    boardLines = lines;
    std::vector<int> values;
    int best = lines.empty() ? 0 : -1000;
    for (const Line &l : lines) {
        values.push_back(bruteLine(l, -1000, 1000));
        best = std::max(best, values.back());
    }
    int value = 0;
    ASSERT_TRUE(solverSolve(1000000, value));
    EXPECT_EQ(value, best);
    SolverLine chosen[SOLVER_MAX_LINES];
    const int count = solverBestLines(1000000, chosen);
    int bestCount = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        const Line &l = lines[i];
        int lineValue = 0;
        ASSERT_TRUE(solverLineValue({l.x, l.y, l.vertical}, 1000000, lineValue));
        EXPECT_EQ(lineValue, values[i])
            << "line " << l.vertical << " " << l.x << " " << l.y << picture();
        const bool listed = std::any_of(chosen, chosen + std::max(count, 0),
                                        [&](const SolverLine &c) { return sameLine(c, l); });
        EXPECT_EQ(listed, values[i] == best) << "line " << l.vertical << " " << l.x << " " << l.y;
        bestCount += values[i] == best;
    }
    EXPECT_EQ(count, bestCount);
    // Those among the lines the search tries: at least one, each of them best.
    const int tried = solverBestMoves(1000000, chosen);
    EXPECT_GE(tried, lines.empty() ? 0 : 1);
    for (int i = 0; i < tried; i++) {
        int lineValue = 0;
        ASSERT_TRUE(solverLineValue(chosen[i], 1000000, lineValue));
        EXPECT_EQ(lineValue, best);
    }
}

void useBoard(int size, int margin) {
    resetBoardState();
    boardSize = size;
    boardMargin = margin;
}

int freeSides(int bx, int by) {
    return 4 - isDrawn(LineGrid[bx][by].horizontal) - isDrawn(LineGrid[bx][by].vertical) -
           isDrawn(LineGrid[bx + 1][by].vertical) - isDrawn(LineGrid[bx][by + 1].horizontal);
}

// The fewest free sides of the boxes beside a line.
int fewestSidesBeside(const Line &l) {
    int fewest = 5;
    const int ox = l.vertical ? l.x - 1 : l.x;
    const int oy = l.vertical ? l.y : l.y - 1;
    if (boxOnBoard(l.x, l.y)) {
        fewest = std::min(fewest, freeSides(l.x, l.y));
    }
    if (boxOnBoard(ox, oy)) {
        fewest = std::min(fewest, freeSides(ox, oy));
    }
    return fewest;
}

bool anyJunction() {
    for (int x = boardMargin; x < boardMargin + boardSize; x++) {
        for (int y = boardMargin; y < boardMargin + boardSize; y++) {
            if (freeSides(x, y) >= 3) {
                return true;
            }
        }
    }
    return false;
}

// How a position is drawn: random lines; safe lines (that give no box its third side) first, as
// matches are played; or safe lines until none is left, then lines away from the junctions (boxes
// with three or four free sides), keeping one junction at least.
enum Drawing { ANY_LINES, SAFE_FIRST, JUNCTION_ENDGAME };

// Draws random lines on the empty board until `freeLeft` are left, as `drawing` says.
void drawRandomly(std::mt19937 &random, int freeLeft, Drawing drawing) {
    const int size = boardSize, margin = boardMargin;
    for (;;) {
        std::vector<Line> lines = freeLines();
        if (static_cast<int>(lines.size()) <= freeLeft) {
            return;
        }
        std::vector<Line> safe, away;
        for (const Line &l : lines) {
            const int fewest = fewestSidesBeside(l);
            if (fewest >= 3) {
                safe.push_back(l);
            } else {
                lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
                if (anyJunction()) {
                    away.push_back(l);
                }
                lineOwner(l.x, l.y, l.vertical) = OWNER_NONE;
            }
        }
        const std::vector<Line> *from = &lines;
        if (drawing != ANY_LINES && !safe.empty()) {
            from = &safe;
        } else if (drawing == JUNCTION_ENDGAME) {
            if (away.empty()) {
                useBoard(size, margin); // no junction can be kept: start again
                continue;
            }
            from = &away;
        }
        const Line l = (*from)[random() % from->size()];
        lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
    }
}

// A row of positions: how many, drawn how, on which square of boxes.
struct Row {
    int size, margin; // the square of boxes, from its first dot
    int freeLeft;     // lines left free
    Drawing drawing;
    int positions;
};

// Compares the solver with plain minimax on every position of the rows, drawn from one seed, the
// solver's table kept throughout; returns how many of them had no safe line left and a junction.
template <size_t N> int expectExactOn(const Row (&rows)[N], unsigned seed) {
    solverReset();
    std::mt19937 random(seed);
    int junctions = 0;
    for (const Row &row : rows) {
        for (int k = 0; k < row.positions; k++) {
            SCOPED_TRACE(::testing::Message() << row.size << " x " << row.size << ", "
                                              << row.freeLeft << " lines left, position " << k);
            useBoard(row.size, row.margin);
            drawRandomly(random, row.freeLeft, row.drawing);
            expectExact();
            junctions += solverSafeLines() == 0 && solverJunctions() > 0;
        }
    }
    EXPECT_EQ(solverKeyCollisions(), 0);
    return junctions;
}

TEST(Solver, ValuesEveryLineAsPlainMinimaxDoes) {
    const Row rows[] = {
        {1, 5, 4, ANY_LINES, 1},         {2, 5, 10, ANY_LINES, 3},
        {2, 5, 9, SAFE_FIRST, 3},        {3, 4, 10, SAFE_FIRST, 12},
        {3, 4, 10, ANY_LINES, 8},        {4, 4, 10, SAFE_FIRST, 8},
        {8, 2, 10, SAFE_FIRST, 12},      {8, 2, 9, ANY_LINES, 6},
        {10, 1, 10, SAFE_FIRST, 4},      {12, 0, 10, SAFE_FIRST, 4},
        {3, 4, 10, JUNCTION_ENDGAME, 6}, {8, 2, 10, JUNCTION_ENDGAME, 6},
    };
    // The table reaches where the capture and chain rules matter: chains meeting at junctions.
    EXPECT_GE(expectExactOn(rows, 31), 10);
}

// More endgames with junctions, with more lines left: slow (ctest -L slow).
TEST(SolverSlow, ValuesEndgamesWithJunctionsAsPlainMinimaxDoes) {
    const Row rows[] = {
        {3, 4, 11, JUNCTION_ENDGAME, 10}, {4, 4, 11, JUNCTION_ENDGAME, 8},
        {8, 2, 11, JUNCTION_ENDGAME, 8},  {12, 0, 11, JUNCTION_ENDGAME, 4},
        {3, 4, 12, JUNCTION_ENDGAME, 4},  {8, 2, 12, JUNCTION_ENDGAME, 3},
    };
    EXPECT_GE(expectExactOn(rows, 5), 30);
}

TEST(Solver, ASearchThatRunsOutOfWorkSaysSoAndLeavesNoTrace) {
    solverReset();
    useBoard(12, 0);
    int value = 0;
    EXPECT_FALSE(solverSolve(1000, value));
    EXPECT_EQ(solverBestLines(1000, nullptr), -1);
    EXPECT_LE(solverNodes(), 1001);
    std::mt19937 random(7);
    useBoard(3, 4);
    drawRandomly(random, 16, SAFE_FIRST);
    EXPECT_FALSE(solverSolve(3, value));
    drawRandomly(random, 10, SAFE_FIRST);
    expectExact();
}

} // namespace
