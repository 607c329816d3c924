// The duel's exact solver against a plain minimax over every free line (no capture rules, no
// table, no cut-offs) on small boards and on the game's boards near their end: the position's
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

int bruteForce();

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

// The value of drawing `l` for the side that draws it, by plain minimax.
int bruteLine(const Line &l) {
    lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
    const int claimed = completedBy(l);
    const int value = claimed > 0 ? claimed + bruteForce() : -bruteForce();
    lineOwner(l.x, l.y, l.vertical) = OWNER_NONE;
    return value;
}

// Every line of the board, for the plain minimax to run through.
std::vector<Line> boardLines;

int bruteForce() {
    int best = -1000;
    for (const Line &l : boardLines) {
        if (!isDrawn(lineOwner(l.x, l.y, l.vertical))) {
            best = std::max(best, bruteLine(l));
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
        values.push_back(bruteLine(l));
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

// Draws random lines until `freeLeft` are left: safe ones (that give no box its third side)
// first when `safeFirst`, as matches are played, else any.
void drawRandomly(std::mt19937 &random, int freeLeft, bool safeFirst) {
    for (;;) {
        std::vector<Line> lines = freeLines();
        if (static_cast<int>(lines.size()) <= freeLeft) {
            return;
        }
        std::vector<Line> safe;
        for (const Line &l : lines) {
            lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
            bool givesThird = false;
            for (int dx = -1; dx <= 1; dx++) {
                for (int dy = -1; dy <= 1; dy++) {
                    const int bx = l.x + dx, by = l.y + dy;
                    if (bx >= 0 && by >= 0 && boxOnBoard(bx, by)) {
                        const int drawn = isDrawn(LineGrid[bx][by].horizontal) +
                                          isDrawn(LineGrid[bx][by].vertical) +
                                          isDrawn(LineGrid[bx + 1][by].vertical) +
                                          isDrawn(LineGrid[bx][by + 1].horizontal);
                        givesThird = givesThird || drawn >= 3;
                    }
                }
            }
            lineOwner(l.x, l.y, l.vertical) = OWNER_NONE;
            if (!givesThird) {
                safe.push_back(l);
            }
        }
        const std::vector<Line> &from = safeFirst && !safe.empty() ? safe : lines;
        const Line l = from[random() % from.size()];
        lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
    }
}

TEST(Solver, ValuesEveryLineAsPlainMinimaxDoes) {
    struct Row {
        int size, margin; // the square of boxes, from its first dot
        int freeLeft;     // lines left free
        bool safeFirst;   // drawn as a match is played, else at random
        int positions;
    };
    const Row rows[] = {
        {1, 5, 4, false, 1},  {2, 5, 10, false, 3}, {2, 5, 9, true, 3},   {3, 4, 10, true, 12},
        {3, 4, 10, false, 8}, {4, 4, 10, true, 8},  {8, 2, 10, true, 12}, {8, 2, 9, false, 6},
        {10, 1, 10, true, 4}, {12, 0, 10, true, 4},
    };
    solverReset();
    std::mt19937 random(31);
    for (const Row &row : rows) {
        for (int k = 0; k < row.positions; k++) {
            SCOPED_TRACE(::testing::Message() << row.size << " x " << row.size << ", "
                                              << row.freeLeft << " lines left, position " << k);
            useBoard(row.size, row.margin);
            drawRandomly(random, row.freeLeft, row.safeFirst);
            expectExact();
        }
    }
    EXPECT_EQ(solverKeyCollisions(), 0);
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
    drawRandomly(random, 16, true);
    EXPECT_FALSE(solverSolve(3, value));
    drawRandomly(random, 10, true);
    expectExact();
}

} // namespace
