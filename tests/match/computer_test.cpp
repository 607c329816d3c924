// The computer opponent: the box stage and its overlook draw, the random stage's test of one box,
// the fallback scan, the draws each move uses, and the same moves for the same game.
#include "board_fixtures.h"
#include "harness.h"

#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "shell/input.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Box {
    int x, y;
};

class ComputerTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        matchRunning = 1;
    }

    // Every line of the board drawn by the human but `free`, and every box whose four sides are
    // then drawn owned by the human.
    void fillBoardBut(const std::vector<Line> &free) {
        const int m = boardMargin;
        const int last = boardLastDot();
        for (int x = m; x <= last; x++) {
            for (int y = m; y <= last; y++) {
                LineGrid[x][y].horizontal = x < last ? OWNER_HUMAN : OWNER_NONE;
                LineGrid[x][y].vertical = y < last ? OWNER_HUMAN : OWNER_NONE;
            }
        }
        for (const Line &line : free) {
            ownerOf(line) = OWNER_NONE;
        }
        for (int x = m; x < last; x++) {
            for (int y = m; y < last; y++) {
                if (isBoxComplete(x, y) == 0) {
                    BoxGrid[x][y] = OWNER_HUMAN;
                }
            }
        }
    }

    // The three draws of one random try that picks the top (0) or left (1) side of box (x, y).
    std::vector<int> randomTry(int x, int y, int vertical) {
        return {x - boardMargin, y - boardMargin, vertical};
    }

    // `count` tries at the top of box (m, m), which must be drawn, so that each one fails.
    std::vector<int> failedTries(int count) {
        std::vector<int> draws;
        for (int i = 0; i < count; i++) {
            // Large draws too: only their remainders count.
            draws.push_back(boardSize * (i + 1));
            draws.push_back(boardSize * 1000);
            draws.push_back(2 * i);
        }
        return draws;
    }

    static std::vector<int> join(std::vector<int> a, const std::vector<int> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// Boxes with three sides, the side each lacks, and the one the box stage completes.
struct BoxStageRow {
    const char *what;
    int size;
    std::vector<std::pair<Box, const char *>> boxes; // each with its three drawn sides
    Line expected;
    std::vector<Box> claimed;
};

TEST_F(ComputerTest, TheBoxStageCompletesTheFirstThreeSidedBoxColumnByColumn) {
    const BoxStageRow rows[] = {
        {"smaller x first", 8, {{{3, 5}, "tlr"}, {{2, 7}, "lrb"}}, {2, 7, 0}, {{2, 7}}},
        {"then smaller y", 8, {{{2, 7}, "trb"}, {{2, 4}, "tlb"}}, {3, 4, 1}, {{2, 4}}},
        {"free top", 12, {{{4, 6}, "lrb"}}, {4, 6, 0}, {{4, 6}}},
        {"free left", 12, {{{4, 6}, "trb"}}, {4, 6, 1}, {{4, 6}}},
        {"free right", 12, {{{4, 6}, "tlb"}}, {5, 6, 1}, {{4, 6}}},
        {"free bottom", 12, {{{4, 6}, "tlr"}}, {4, 7, 0}, {{4, 6}}},
        {"one line, two boxes",
         10,
         {{{4, 6}, "tlb"}, {{5, 6}, "trb"}},
         {5, 6, 1},
         {{4, 6}, {5, 6}}},
        {"corner of the largest board", 12, {{{11, 11}, "tlr"}}, {11, 12, 0}, {{11, 11}}},
    };
    for (const BoxStageRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetTestPlatform();
        resetComputerState();
        useBoard(row.size);
        for (const auto &box : row.boxes) {
            drawSides(box.first.x, box.first.y, box.second);
        }
        scriptRandom({16});
        EXPECT_EQ(computerMove(), 0) << "a claim keeps the computer's turn";
        EXPECT_EQ(randomDraws(), 1u);
        EXPECT_EQ(ownerOf(row.expected), OWNER_COMPUTER) << row.expected;
        EXPECT_EQ(latestComputerLine(), row.expected);
        for (const Box &box : row.claimed) {
            EXPECT_EQ(BoxGrid[box.x][box.y], OWNER_COMPUTER) << box.x << ", " << box.y;
        }
        EXPECT_EQ(computerScore, static_cast<int>(row.claimed.size()));
        EXPECT_EQ(humanScore + computerScore, static_cast<int>(row.claimed.size()))
            << "the other boxes are still open";
    }
}

TEST_F(ComputerTest, TheBoxStageOverlooksEveryBoxOnDrawsUpTo15) {
    std::vector<int> draws;
    for (int n = 0; n <= 17; n++) {
        draws.push_back(n);
    }
    for (int n : {99, 100, 115, 116, 2015, 2016}) {
        draws.push_back(n);
    }
    for (int n : draws) {
        SCOPED_TRACE("box-stage draw " + std::to_string(n));
        resetTestPlatform();
        useBoard(8);
        drawSides(5, 5, "lrb");
        // When the box is overlooked, the random stage draws the top of box (8, 3).
        scriptRandom(join({n}, randomTry(8, 3, 0)));
        const bool overlooked = n % 100 <= CPU_OVERLOOK_LIMIT;
        EXPECT_EQ(computerMove(), overlooked ? 1 : 0);
        EXPECT_EQ(BoxGrid[5][5], overlooked ? OWNER_NONE : OWNER_COMPUTER);
        EXPECT_EQ(LineGrid[5][5].horizontal, overlooked ? OWNER_NONE : OWNER_COMPUTER);
        EXPECT_EQ(LineGrid[8][3].horizontal, overlooked ? OWNER_COMPUTER : OWNER_NONE);
        EXPECT_EQ(randomDraws(), overlooked ? 4u : 1u);
    }
}

// One random candidate, the top (0) or left (1) side of box (5, 5) on the 8 x 8 board, with some
// lines drawn around it.
struct CandidateRow {
    const char *what;
    int vertical;
    std::vector<Line> drawn;
    bool accepted;
    std::vector<Box> claimed;
};

TEST_F(ComputerTest, ARandomLineIsJudgedByTheOtherSidesOfItsOwnBoxOnly) {
    // Box (5, 5): top H(5, 5), left V(5, 5), right V(6, 5), bottom H(5, 6). Above it box (5, 4)
    // with top H(5, 4), left V(5, 4), right V(6, 4); left of it box (4, 5) with top H(4, 5),
    // left V(4, 5), bottom H(4, 6).
    const CandidateRow rows[] = {
        {"top: left and right drawn", 0, {{5, 5, 1}, {6, 5, 1}}, false, {}},
        {"top: left and bottom drawn", 0, {{5, 5, 1}, {5, 6, 0}}, false, {}},
        {"top: right and bottom drawn", 0, {{6, 5, 1}, {5, 6, 0}}, false, {}},
        {"top: all three drawn", 0, {{5, 5, 1}, {6, 5, 1}, {5, 6, 0}}, false, {}},
        {"top: itself drawn", 0, {{5, 5, 0}}, false, {}},
        {"top: one drawn, the box above gets its third side",
         0,
         {{5, 5, 1}, {5, 4, 0}, {5, 4, 1}},
         true,
         {}},
        {"top: the box above gets its fourth side",
         0,
         {{5, 4, 0}, {5, 4, 1}, {6, 4, 1}},
         true,
         {{5, 4}}},
        {"left: top and right drawn", 1, {{5, 5, 0}, {6, 5, 1}}, false, {}},
        {"left: top and bottom drawn", 1, {{5, 5, 0}, {5, 6, 0}}, false, {}},
        {"left: right and bottom drawn", 1, {{6, 5, 1}, {5, 6, 0}}, false, {}},
        {"left: itself drawn", 1, {{5, 5, 1}}, false, {}},
        {"left: the box to the left gets its third side",
         1,
         {{6, 5, 1}, {4, 5, 0}, {4, 6, 0}},
         true,
         {}},
        {"left: the box to the left gets its fourth side",
         1,
         {{5, 6, 0}, {4, 5, 0}, {4, 5, 1}, {4, 6, 0}},
         true,
         {{4, 5}}},
    };
    for (const CandidateRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetTestPlatform();
        resetComputerState();
        useBoard(8);
        for (const Line &line : row.drawn) {
            ownerOf(line) = OWNER_HUMAN;
        }
        const Line candidate = {5, 5, row.vertical};
        const Owner candidateBefore = ownerOf(candidate);
        // A box-stage draw of 0 overlooks any box; a rejected candidate is followed by the top of
        // box (9, 7), which is safe.
        scriptRandom(join(join({0}, randomTry(5, 5, row.vertical)), randomTry(9, 7, 0)));
        const int result = computerMove();
        if (row.accepted) {
            EXPECT_EQ(ownerOf(candidate), OWNER_COMPUTER);
            EXPECT_EQ(LineGrid[9][7].horizontal, OWNER_NONE);
            EXPECT_EQ(latestComputerLine(), candidate);
            EXPECT_EQ(randomDraws(), 4u);
        } else {
            EXPECT_EQ(ownerOf(candidate), candidateBefore);
            EXPECT_EQ(LineGrid[9][7].horizontal, OWNER_COMPUTER) << "drawn in the order x, y";
            EXPECT_EQ(latestComputerLine(), Line({9, 7, 0}));
            EXPECT_EQ(randomDraws(), 7u);
        }
        EXPECT_EQ(result, row.claimed.empty() ? 1 : 0);
        EXPECT_EQ(computerScore, static_cast<int>(row.claimed.size()));
        for (const Box &box : row.claimed) {
            EXPECT_EQ(BoxGrid[box.x][box.y], OWNER_COMPUTER);
        }
    }
}

TEST_F(ComputerTest, TheRandomStageMakes201TriesBeforeTheFallbackScan) {
    for (int failures : {200, 201}) {
        SCOPED_TRACE(std::to_string(failures) + " failed tries");
        resetTestPlatform();
        resetComputerState();
        useBoard(8);
        LineGrid[2][2].horizontal = OWNER_HUMAN; // the line every failed try picks
        // After the failures, a try that would be accepted.
        scriptRandom(join(join({0}, failedTries(failures)), randomTry(6, 3, 0)));
        EXPECT_EQ(computerMove(), 1);
        EXPECT_EQ(randomDraws(), 1u + 3 * 201);
        if (failures == 200) {
            EXPECT_EQ(LineGrid[6][3].horizontal, OWNER_COMPUTER) << "the 201st try counts";
            EXPECT_EQ(latestComputerLine(), Line({6, 3, 0}));
        } else {
            // The fallback scan's first free line: the left side of box (2, 2).
            EXPECT_EQ(LineGrid[6][3].horizontal, OWNER_NONE) << "a 202nd try was made";
            EXPECT_EQ(LineGrid[2][2].vertical, OWNER_COMPUTER);
            EXPECT_EQ(latestComputerLine(), Line({2, 2, 1}));
        }
    }
}

TEST_F(ComputerTest, BottomAndRightEdgeLinesAreNeverPickedAtRandom) {
    // Only the lines of the bottom and the right edge are free, and the computer overlooks the
    // three-sided boxes along them: every one of the 201 random tries fails, whatever rand gives,
    // and the fallback scan draws the bottom line of the first column.
    for (int size : {8, 10, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        resetTestPlatform();
        useBoard(size);
        const int m = boardMargin;
        const int last = boardLastDot();
        std::vector<Line> edges;
        for (int i = m; i < last; i++) {
            edges.push_back({i, last, 0});
            edges.push_back({last, i, 1});
        }
        fillBoardBut(edges);
        scriptRandom({0});
        EXPECT_EQ(computerMove(), 0);
        EXPECT_EQ(randomDraws(), 1u + 3 * 201);
        EXPECT_EQ(LineGrid[m][last].horizontal, OWNER_COMPUTER);
        EXPECT_EQ(BoxGrid[m][last - 1], OWNER_COMPUTER);
        for (const Line &line : edges) {
            if (!(line == Line({m, last, 0}))) {
                EXPECT_EQ(ownerOf(line), OWNER_NONE) << line;
            }
        }
    }
}

struct FallbackRow {
    const char *what;
    int size;
    bool nearlyFull; // every line drawn but `lines`; else only `lines` drawn
    std::vector<Line> lines;
    Line expected;
    std::vector<Box> claimed;
};

TEST_F(ComputerTest, TheFallbackScanDrawsTheFirstFreeLineColumnByColumnAndClaimsWhatItCompletes) {
    const FallbackRow rows[] = {
        {"columns before rows", 8, true, {{3, 2, 0}, {2, 5, 1}}, {2, 5, 1}, {{2, 5}}},
        {"a dot's horizontal line before its vertical one",
         8,
         true,
         {{4, 6, 0}, {4, 6, 1}},
         {4, 6, 0},
         {{4, 5}}},
        {"lower dot of the same column later",
         8,
         true,
         {{4, 10, 0}, {4, 9, 1}},
         {4, 9, 1},
         {{3, 9}}},
        {"the right edge column, which has no horizontal lines",
         12,
         true,
         {{12, 11, 1}, {12, 0, 1}},
         {12, 0, 1},
         {{11, 0}}},
        // On an almost empty board the first free line gives box (2, 2) its third side.
        {"no test before drawing", 8, false, {{2, 2, 0}, {3, 2, 1}}, {2, 2, 1}, {}},
    };
    for (const FallbackRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetTestPlatform();
        useBoard(row.size);
        if (row.nearlyFull) {
            fillBoardBut(row.lines);
        } else {
            for (const Line &line : row.lines) {
                ownerOf(line) = OWNER_HUMAN;
            }
        }
        ASSERT_GT(LineGrid[boardMargin][boardMargin].horizontal, OWNER_NONE);
        scriptRandom(join({0}, failedTries(201)));
        EXPECT_EQ(computerMove(), row.claimed.empty() ? 1 : 0);
        EXPECT_EQ(randomDraws(), 1u + 3 * 201);
        EXPECT_EQ(ownerOf(row.expected), OWNER_COMPUTER);
        EXPECT_EQ(latestComputerLine(), row.expected);
        for (const Box &box : row.claimed) {
            EXPECT_EQ(BoxGrid[box.x][box.y], OWNER_COMPUTER) << box.x << ", " << box.y;
        }
        EXPECT_EQ(computerScore, static_cast<int>(row.claimed.size()));
    }
}

TEST_F(ComputerTest, WithNoFreeLineTheComputerDrawsNothingAndPasses) {
    for (int size : {8, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        resetTestPlatform();
        useBoard(size);
        fillBoardBut({});
        lastCpuX = 5;
        lastCpuY = 6;
        lastCpuVertical = 1;
        LineCell before[GRID_CELLS][GRID_CELLS];
        std::copy(&LineGrid[0][0], &LineGrid[0][0] + GRID_CELLS * GRID_CELLS, &before[0][0]);
        EXPECT_EQ(computerMove(), 1);
        EXPECT_EQ(randomDraws(), 0u);
        EXPECT_EQ(latestComputerLine(), Line({5, 6, 1}));
        for (int x = 0; x < GRID_CELLS; x++) {
            for (int y = 0; y < GRID_CELLS; y++) {
                EXPECT_EQ(LineGrid[x][y].horizontal, before[x][y].horizontal);
                EXPECT_EQ(LineGrid[x][y].vertical, before[x][y].vertical);
            }
        }
    }
}

// The human's part of a scripted game: on each turn, the first free line in row order (dots top
// to bottom, left to right, the horizontal line first), again while it claims. The computer
// answers as the match loop asks it to. Returns the computer's lines in order.
std::vector<Line> playScriptedGame(int size, int humanLines) {
    useBoard(size);
    std::vector<Line> computer;
    const int m = boardMargin;
    const int last = boardLastDot();
    for (int n = 0; n < humanLines && matchRunning; n++) {
        bool claimed = false;
        bool drew = false;
        for (int y = m; y <= last && !drew; y++) {
            for (int x = m; x <= last && !drew; x++) {
                for (int vertical = 0; vertical < 2 && !drew; vertical++) {
                    const bool onBoard = vertical ? y < last : x < last;
                    if (onBoard && lineOwner(x, y, vertical) == OWNER_NONE) {
                        claimed = drawLine(x, y, vertical, OWNER_HUMAN);
                        drew = true;
                    }
                }
            }
        }
        if (claimed) {
            continue;
        }
        int result;
        do {
            result = computerMove();
            computer.push_back(latestComputerLine());
        } while (result != 1 && matchRunning);
    }
    return computer;
}

TEST_F(ComputerTest, TheSameHumanLinesMeetTheSameComputerLines) {
    // Two runs of the program, each an 8 x 8 game and then a 12 x 12 game on the library's
    // unseeded random sequence.
    std::vector<Line> runs[2];
    for (std::vector<Line> &run : runs) {
        resetTestPlatform();
        resetComputerState();
        matchRunning = 1;
        run = playScriptedGame(8, 25);
        const std::vector<Line> second = playScriptedGame(12, 40);
        run.insert(run.end(), second.begin(), second.end());
    }
    EXPECT_GE(runs[0].size(), 40u);
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
