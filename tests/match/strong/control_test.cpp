// The strong computer's game of control: its values against a plain search over every free line
// of who is left to draw the last line, on corners drawn at random with safe lines left, none
// left, and after a chain is opened and taken; and the budgets it keeps to.
#include "board_fixtures.h"
#include "endgame_fixtures.h"

#include "match/board.h"
#include "match/opponent.h"
#include "match/strong/control.h"
#include "match/strong/position.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class StrongControlTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        resetOpponent();
    }
};

// Whether free line `l` is the last free side of a box beside it.
bool takesABox(const FreeLine &l) {
    const int boxes[2][2] = {{l.x, l.y}, {l.vertical ? l.x - 1 : l.x, l.vertical ? l.y : l.y - 1}};
    for (const auto &b : boxes) {
        if (boxOnBoard(b[0], b[1]) && sidesDrawn(b[0], b[1]) == 3) {
            return true;
        }
    }
    return false;
}

// Every box that can be taken taken, and those its capture leaves, by the human.
void takeAll() {
    for (bool took = true; took;) {
        took = false;
        for (const FreeLine &l : boardFreeLines()) {
            if (takesABox(l)) {
                lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
                took = true;
            }
        }
    }
}

TEST_F(StrongControlTest, KeepsControlWhereAPlainSearchOfEveryLineDoes) {
    // Corners of several shapes: endgames (junctions and all), positions with a few safe lines
    // left, and endgames with a line drawn and every box it gives taken (the junctions left with
    // fewer sides, the chains through them joined). The side to move keeps control exactly when
    // the value is not 0.
    std::mt19937 random(11);
    const int shapes[][2] = {{3, 3}, {4, 3}, {3, 4}, {4, 4}, {5, 2}};
    int compared = 0, won = 0, withJunctions = 0, withSafeLines = 0;
    for (int round = 0; round < 30; round++) {
        for (const auto &shape : shapes) {
            for (int kind = 0; kind < 3; kind++) {
                randomEndgame(random, shape[0], shape[1], kind == 1 ? 1 + random() % 4 : 0);
                if (kind == 2) {
                    const std::vector<FreeLine> free = boardFreeLines();
                    const FreeLine &l = free[random() % free.size()];
                    lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
                    takeAll();
                }
                if (boardFreeLines().size() > 20) {
                    continue;
                }
                SCOPED_TRACE("round " + std::to_string(round) + " corner " +
                             std::to_string(shape[0]) + "x" + std::to_string(shape[1]) + " kind " +
                             std::to_string(kind));
                loadPosition();
                newControlMove();
                const int value = controlValue();
                ASSERT_GE(value, 0);
                const bool wins = bruteForceControl();
                EXPECT_EQ(value != 0, wins);
                compared++;
                won += wins ? 1 : 0;
                withJunctions += junctionBoxes > 0 ? 1 : 0;
                withSafeLines += hasSafeLine() ? 1 : 0;
            }
        }
    }
    EXPECT_GT(compared, 200);
    EXPECT_GT(won, compared / 5);
    EXPECT_LT(won, compared * 4 / 5);
    EXPECT_GT(withJunctions, 50);
    EXPECT_GT(withSafeLines, 30);
}

TEST_F(StrongControlTest, StopsAtItsBudgetsAndSaysSo) {
    // The empty 12 x 12 board is one part far too large: each valuing stops near CONTROL_BUDGET
    // with -1, the move's valuings stop at CONTROL_MOVE_BUDGET, after which one takes no work
    // at all until the next move, while a valuing within a budget of its own still stops near
    // that budget; and with a box to take there is no value.
    useBoard(12);
    loadPosition();
    newControlMove();
    long spent = 0;
    int calls = 0;
    for (; calls < 100; calls++) {
        work = 0;
        const int value = controlValue();
        EXPECT_EQ(value, -1);
        EXPECT_LE(work, CONTROL_BUDGET + 1 + MAX_LINES / 2);
        if (work == 0) {
            break;
        }
        spent += work;
    }
    EXPECT_GE(spent, CONTROL_MOVE_BUDGET);
    EXPECT_LE(spent, CONTROL_MOVE_BUDGET + 1 + MAX_LINES / 2);
    EXPECT_LT(calls, 100);
    for (const long budget : {0L, 300L, 5000L}) {
        work = 0;
        EXPECT_EQ(controlValueWithin(budget), -1);
        const long most = budget < CONTROL_BUDGET ? budget : CONTROL_BUDGET;
        EXPECT_LE(work, budget == 0 ? 0 : most + 1 + MAX_LINES / 2) << budget;
        EXPECT_GE(work, most) << budget;
    }
    newControlMove();
    work = 0;
    EXPECT_EQ(controlValue(), -1);
    EXPECT_GT(work, 0);

    drawSides(2, 2, "tlr");
    loadPosition();
    newControlMove();
    work = 0;
    EXPECT_EQ(controlValue(), -1);
    EXPECT_EQ(work, 0);
}

} // namespace
