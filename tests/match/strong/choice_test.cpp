// The strong computer's choice as a whole: every move's work within the engine's limit, the same
// match from the same random draws and another from other draws, and the middle game's
// sacrifices where giving one or two boxes away wins control.
#include "board_fixtures.h"
#include "harness.h"
#include "test_platform.h"

#include "match/board.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/strong/choice.h"
#include "match/strong/position.h"
#include "match/strong_computer.h"
#include "match/tally.h"
#include "platform/c_random.h"
#include "platform/platform.h"

#include <string>
#include <vector>

namespace {

class StrongChoiceTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        matchRunning = 1;
        resetOpponent();
    }
};

// A random free line of the board, by sysRandom().
Line randomFreeLine() {
    std::vector<Line> free;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (lineOnBoard(x, y, vertical) && !isDrawn(lineOwner(x, y, vertical))) {
                    free.push_back({x, y, vertical});
                }
            }
        }
    }
    return free[static_cast<size_t>(sysRandom()) % free.size()];
}

// A whole match on the board in use, the strong computer choosing for the human's side too, or
// random lines for it; calls `eachMove` after each of the strong computer's choices; returns the
// lines in the order drawn.
template <typename F> std::vector<Line> playMatch(bool againstRandom, F eachMove) {
    std::vector<Line> lines;
    Owner mover = OWNER_HUMAN;
    const int boxes = boardSize * boardSize;
    while (humanScore + computerScore < boxes) {
        Line line;
        if (mover == OWNER_HUMAN && againstRandom) {
            line = randomFreeLine();
        } else {
            EXPECT_TRUE(strongComputerChoose(line.x, line.y, line.vertical));
            eachMove();
        }
        lines.push_back(line);
        if (!drawLine(line.x, line.y, line.vertical, mover)) {
            mover = mover == OWNER_HUMAN ? OWNER_COMPUTER : OWNER_HUMAN;
        }
    }
    return lines;
}

TEST_F(StrongChoiceTest, EveryMoveStaysWithinTheWorkLimit) {
    // Whole matches on every size, strong on both sides and against random lines (whose gifts
    // make many boxes to take and chains that meet): no move looks at more positions than the
    // limit, and in each match some search uses a good share of it.
    for (int size : {8, 10, 12}) {
        for (bool againstRandom : {false, true}) {
            SCOPED_TRACE("board " + std::to_string(size) + (againstRandom ? ", random" : ""));
            useBoard(size);
            long most = 0;
            playMatch(againstRandom, [&most] {
                EXPECT_LE(work, MOVE_WORK_LIMIT);
                most = work > most ? work : most;
            });
            EXPECT_GT(most, MOVE_WORK_LIMIT / 4);
        }
    }
}

// The lines of a whole 8 x 8 match of the strong computer on both sides, its random draws
// started `skip` draws into the sequence.
std::vector<Line> matchFromDraws(int skip) {
    resetTestPlatform();
    resetOpponent();
    resetCRandom();
    for (int i = 0; i < skip; i++) {
        sysRandom();
    }
    useBoard(8);
    return playMatch(false, [] {});
}

TEST_F(StrongChoiceTest, TiesAreToldApartByTheRandomDrawAlone) {
    // The same draws give the same match, line for line; other draws another match.
    const std::vector<Line> first = matchFromDraws(0);
    EXPECT_EQ(matchFromDraws(0), first);
    EXPECT_NE(matchFromDraws(1), first);
}

// An 8 x 8 position: the free lines in the top left corner and, along the bottom right, a chain
// of five boxes from the bottom edge to the right edge (every other line drawn, every closed box
// the human's); the lines the computer may draw, and what the best of them is worth.
struct SacrificeRow {
    const char *what;
    std::vector<Line> corner;
    std::vector<Line> best;
};

TEST_F(StrongChoiceTest, SacrificesOneOrTwoBoxesWhereThatWinsControl) {
    // The values are those of an exhaustive search of the whole game tree (every line, every
    // capture) done apart from the engine: with safe lines left, each safe line loses control
    // of the chain of five, and giving a box or two away wins it.
    const std::vector<Line> chainOfFive = {{5, 10, 0}, {6, 9, 1}, {7, 9, 1},
                                           {8, 9, 1},  {9, 9, 1}, {10, 9, 1}};
    const SacrificeRow rows[] = {
        {"box (3, 3), a chain of one between two boxes of three free sides, given away: worth "
         "+4 against -6 for the best safe line",
         {{2, 2, 1}, {2, 3, 0}, {2, 3, 1}, {3, 2, 0}, {3, 3, 0}, {3, 3, 1}, {4, 2, 0}, {4, 2, 1}},
         {{3, 3, 0}, {3, 3, 1}}},
        {"boxes (3, 3) and (4, 3), a chain of two, opened in its middle: worth +3 against -7 for "
         "the best safe line",
         {{2, 2, 0},
          {2, 3, 0},
          {2, 3, 1},
          {3, 2, 0},
          {3, 3, 1},
          {4, 2, 0},
          {4, 2, 1},
          {4, 3, 0},
          {4, 3, 1}},
         {{4, 3, 1}}},
    };
    for (const SacrificeRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetTestPlatform();
        resetOpponent();
        useBoard(8);
        for (int x = 2; x <= 10; x++) {
            for (int y = 2; y <= 10; y++) {
                LineGrid[x][y].horizontal = x < 10 ? OWNER_HUMAN : OWNER_NONE;
                LineGrid[x][y].vertical = y < 10 ? OWNER_HUMAN : OWNER_NONE;
            }
        }
        for (const std::vector<Line> *free : {&row.corner, &chainOfFive}) {
            for (const Line &line : *free) {
                ownerOf(line) = OWNER_NONE;
            }
        }
        for (int x = 2; x < 10; x++) {
            for (int y = 2; y < 10; y++) {
                if (sidesDrawn(x, y) == 4) {
                    BoxGrid[x][y] = OWNER_HUMAN;
                    humanScore++;
                }
            }
        }
        Line line;
        ASSERT_TRUE(strongComputerChoose(line.x, line.y, line.vertical));
        bool best = false;
        for (const Line &b : row.best) {
            best = best || b == line;
        }
        EXPECT_TRUE(best) << line;
    }
}

} // namespace
