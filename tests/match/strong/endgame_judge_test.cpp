// The strong computer's exact endgame values against the duel's own solver (tools/duel/solver.h,
// written apart from the engine and used here as it stands): the table of drawn endgames, and
// endgames too large for a plain minimax, drawn at random in corners up to the whole board.
#include "control_positions.h"
#include "endgame_fixtures.h"
#include "endgame_positions.h"
#include "harness.h"
#include "solver.h"

#include "match/board.h"
#include "match/opponent.h"
#include "match/strong/chains.h"
#include "match/strong/control.h"
#include "match/strong/endgame.h"
#include "match/strong/position.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

class StrongEndgameJudgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetOpponent();
        solverReset();
    }
};

// The engine's value of the board as it stands, with a budget no test position reaches.
int engineValue(bool &exact) {
    loadPosition();
    work = 0;
    return endgameBoundWithin(100000000, -INF, INF, exact);
}

TEST_F(StrongEndgameJudgeTest, TheDrawnEndgamesHaveTheSolversValues) {
    for (const EndgamePosition &p : junctionEndgames()) {
        SCOPED_TRACE(p.what);
        drawnBut(8, p.art);
        int value = 0;
        ASSERT_TRUE(solverSolve(10000000, value));
        EXPECT_EQ(value, p.value);
    }
}

TEST_F(StrongEndgameJudgeTest, AChainFromAJunctionBackToItIsNotValuedAsOneTakenWhole) {
    // An endgame of five junctions, one of them the two ends of one chain: taken whole, that chain
    // leaves its junction with one free side, and the taking goes on beyond it. Such a chain is
    // worth what the search of its boxes finds, not what taking it alone and handing back would
    // (valued so, this endgame came out at -4).
    drawnBut(8, {"+-+-+-+-+-+ +", //
                 "|   |     | |", //
                 "+ + + + + + +", //
                 "  | |   | | |", //
                 "+-+ +-+-+ + +", //
                 "|   |       |", //
                 "+ + + +-+-+-+", //
                 "| | | |     |", //
                 "+ + + + + + +", //
                 "  |     |   |", //
                 "+-+-+-+-+-+-+"});
    int value = 0;
    ASSERT_TRUE(solverSolve(10000000, value));
    EXPECT_EQ(value, -2);
    bool exact = false;
    EXPECT_EQ(engineValue(exact), value);
    EXPECT_TRUE(exact);
}

TEST_F(StrongEndgameJudgeTest, LargerEndgamesHaveTheSolversValues) {
    std::mt19937 random(3);
    const int shapes[][2] = {{5, 5}, {6, 5}, {6, 6}, {8, 6}, {8, 8}};
    int compared = 0;
    for (int round = 0; round < 30; round++) {
        for (const auto &shape : shapes) {
            randomEndgame(random, shape[0], shape[1]);
            int value = 0;
            if (!solverSolve(2000000, value)) {
                continue;
            }
            SCOPED_TRACE("round " + std::to_string(round) + " corner " + std::to_string(shape[0]) +
                         "x" + std::to_string(shape[1]));
            bool exact = false;
            EXPECT_EQ(engineValue(exact), value);
            EXPECT_TRUE(exact);
            compared++;
        }
    }
    EXPECT_GT(compared, 100);
}

TEST_F(StrongEndgameJudgeTest, ASearchWithinAWindowBoundsTheSolversValueFromTheRightSide) {
    // The search's ends ask only whether an endgame is worth more or less than their window: a
    // value at or below the window must not be below the exact one, a value at or above it not
    // above, and one inside it exact. Each window searched from an empty table, so that what a
    // wider search left behind does not answer for it.
    std::mt19937 random(11);
    const int windows[][2] = {{-1, 1}, {0, 1}, {-1, 0}, {1, 4}, {-4, -1}, {6, 12}, {-12, -6}};
    int compared = 0;
    for (int round = 0; round < 16; round++) {
        randomEndgame(random, round % 2 == 0 ? 6 : 8, 6);
        int value = 0;
        if (!solverSolve(2000000, value)) {
            continue;
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", value " + std::to_string(value));
        for (const auto &w : windows) {
            const int alpha = value + w[0], beta = value + w[1];
            SCOPED_TRACE("window " + std::to_string(alpha) + " to " + std::to_string(beta));
            resetOpponent();
            loadPosition();
            work = 0;
            bool exact = false;
            const int found = endgameBoundWithin(100000000, alpha, beta, exact);
            ASSERT_TRUE(exact);
            if (found <= alpha) {
                EXPECT_GE(found, value);
            } else if (found >= beta) {
                EXPECT_LE(found, value);
            } else {
                EXPECT_EQ(found, value);
            }
            // The bound found is on the side of the window that the exact value lies on.
            EXPECT_EQ(found <= alpha, value <= alpha);
            EXPECT_EQ(found >= beta, value >= beta);
        }
        compared++;
    }
    EXPECT_GT(compared, 10);
}

TEST_F(StrongEndgameJudgeTest, WhereChainsMeetTheEstimateTakesTheSideOfControl) {
    // Endgames of the 10 x 10 board with four to eight junctions, far beyond the exact search of
    // a move: the estimate that the search's ends get (the chains' lengths, on the side that the
    // game of control gives them) has the sign of the solver's exact value, also where the
    // lengths alone give control to the wrong side.
    for (const EndgamePosition &p : controlEndgames()) {
        SCOPED_TRACE(p.what);
        drawnBut(10, p.art);
        int value = 0;
        ASSERT_TRUE(solverSolve(50000000, value));
        EXPECT_EQ(value, p.value);
        loadPosition();
        work = 0;
        componentTop = 0;
        newControlMove();
        searchJunctions = false;
        const int estimate = endgameValue();
        searchJunctions = true;
        EXPECT_EQ(estimate > 0, value > 0) << "estimate " << estimate;
        EXPECT_EQ(estimate < 0, value < 0) << "estimate " << estimate;
    }
}

TEST_F(StrongEndgameJudgeTest, ASearchThatRunsOutSaysSoAndLeavesNoWrongValueBehind) {
    // Endgames of the whole board searched first with budgets too small for most of them: the
    // work stays within the budget and the estimate's game of control, a value said to be exact is
    // the solver's, and the table the short searches left gives the exact value when the search is
    // given enough.
    std::mt19937 random(5);
    int ranOut = 0;
    for (int round = 0; round < 12; round++) {
        randomEndgame(random, 8, 8);
        int value = 0;
        if (!solverSolve(20000000, value)) {
            continue;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        for (long budget : {30L, 300L, 3000L}) {
            loadPosition();
            work = 0;
            bool exact = true;
            const int found = endgameBoundWithin(budget, -INF, INF, exact);
            EXPECT_LE(work, budget + 1 + CONTROL_BUDGET);
            if (exact) {
                EXPECT_EQ(found, value) << "budget " << budget;
            } else {
                ranOut++;
            }
        }
        bool exact = false;
        EXPECT_EQ(engineValue(exact), value);
        EXPECT_TRUE(exact);
    }
    EXPECT_GT(ranOut, 10);
}

} // namespace
