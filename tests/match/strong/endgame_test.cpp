// The strong computer's endgames, junctions included: its exact values against a plain minimax
// over every free line, on endgames drawn at random in a corner of the board and on a table of
// drawn ones; the line it draws keeping the best value; the decision between taking the boxes
// and handing the last back, at the point where both are worth the same.
#include "board_fixtures.h"
#include "endgame_fixtures.h"
#include "endgame_positions.h"

#include "match/board.h"
#include "match/opponent.h"
#include "match/strong/endgame.h"
#include "match/strong/position.h"
#include "match/strong_computer.h"
#include "match/tally.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The engine's exact value of the board as it stands, with a budget no test position reaches.
int engineValue(bool &exact) {
    loadPosition();
    work = 0;
    return endgameBoundWithin(100000000, -INF, INF, exact);
}

class StrongEndgameTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        resetOpponent();
    }
};

TEST_F(StrongEndgameTest, ExactValuesAreThoseOfAPlainMinimax) {
    // Endgames of corners of several shapes, and each with one of its lines drawn (boxes to take,
    // or a chain opened), valued by the engine and by the minimax.
    std::mt19937 random(7);
    const int shapes[][2] = {{3, 3}, {4, 3}, {3, 4}, {4, 4}, {5, 3}};
    int compared = 0;
    for (int round = 0; round < 40; round++) {
        for (const auto &shape : shapes) {
            randomEndgame(random, shape[0], shape[1]);
            std::vector<FreeLine> free = boardFreeLines();
            if (free.size() > 22) {
                continue;
            }
            for (int opened = 0; opened < 2; opened++) {
                if (opened == 1) {
                    const FreeLine &l = free[random() % free.size()];
                    lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
                }
                bool exact = false;
                const int value = engineValue(exact);
                SCOPED_TRACE("round " + std::to_string(round) + " corner " +
                             std::to_string(shape[0]) + "x" + std::to_string(shape[1]) +
                             (opened ? " opened" : ""));
                EXPECT_TRUE(exact);
                ASSERT_EQ(value, bruteForceValue());
                compared++;
            }
        }
    }
    EXPECT_GT(compared, 150);
}

// The free sides of box (x, y) of the board, the board's own indices.
int freeSidesOf(int x, int y) {
    return !isDrawn(lineOwner(x, y, 0)) + !isDrawn(lineOwner(x, y + 1, 0)) +
           !isDrawn(lineOwner(x, y, 1)) + !isDrawn(lineOwner(x + 1, y, 1));
}

TEST_F(StrongEndgameTest, JunctionEndgamesHaveTheirValueAndTheLineDrawnKeepsIt) {
    for (const EndgamePosition &p : junctionEndgames()) {
        SCOPED_TRACE(p.what);
        drawnBut(8, p.art);
        // The drawing marks every junction, and only those, with its free sides.
        for (size_t row = 1; row < p.art.size(); row += 2) {
            for (size_t col = 1; col < p.art[row].size(); col += 2) {
                const int x = boardMargin + static_cast<int>(col / 2);
                const int y = boardMargin + static_cast<int>(row / 2);
                const int sides = freeSidesOf(x, y);
                EXPECT_EQ(p.art[row][col], sides >= 3 ? '0' + sides : ' ')
                    << "box " << col / 2 << ", " << row / 2;
            }
        }
        ASSERT_EQ(bruteForceValue(), p.value);
        bool exact = false;
        EXPECT_EQ(engineValue(exact), p.value);
        EXPECT_TRUE(exact);
        int x, y, vertical;
        ASSERT_TRUE(strongComputerChoose(x, y, vertical));
        EXPECT_EQ(bruteForceValueOf({x, y, vertical}), p.value)
            << "the line " << x << ", " << y << (vertical ? " down" : " across");
    }
}

// The loop of four boxes in the top left corner opened by the line between its two top boxes,
// and a chain of `length` boxes down the board's left edge below it, open to the edge at both
// ends.
std::vector<std::string> openedLoopAndChain(int length) {
    std::vector<std::string> art = {"+-+-+", //
                                    "| | |", //
                                    "+ + +", //
                                    "|   |", //
                                    "+-+-+"};
    for (int i = 0; i < length; i++) {
        art.push_back(i == 0 || i == length - 1 ? "  | |" : "| | |");
        art.push_back(i == length - 1 ? "+-+-+" : "+ +-+");
    }
    return art;
}

TEST_F(StrongEndgameTest, HandsTheLoopBackOnlyWhenThatIsWorthMore) {
    // The computer may take the loop's four boxes and then open the chain, which the other side
    // takes whole (4 - n in all), or hand all four back with the loop's middle line, and the
    // other side must then open the chain for it (n - 4). A chain of four is the break-even
    // point: both give 0, and a tie takes the boxes, as those are the computer's for certain
    // and the same exact value is all that handing back could win.
    struct Row {
        int chain;
        bool handsBack;
    };
    for (const Row &row : {Row{3, false}, Row{4, false}, Row{5, true}}) {
        SCOPED_TRACE("a chain of " + std::to_string(row.chain));
        drawnBut(8, openedLoopAndChain(row.chain));
        const int before = computerScore;
        const int total = humanScore + computerScore;
        int calls = 0;
        while (strongComputerMove() == 0 && calls < 10) {
            calls++;
        }
        const Line last = latestComputerLine();
        EXPECT_EQ(endgameWasExact, true);
        if (row.handsBack) {
            EXPECT_EQ(calls, 0) << "no box taken";
            EXPECT_EQ(last, (Line{3, 3, 1})) << "the line between the loop's two lower boxes";
        } else {
            EXPECT_EQ(computerScore - before, 4);
            EXPECT_EQ(last.x, 2) << "then a line of the chain";
            EXPECT_GE(last.y, 4);
        }
        EXPECT_EQ(humanScore + computerScore - total, row.handsBack ? 0 : 4);
    }
}

} // namespace
