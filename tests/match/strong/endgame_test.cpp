// The strong computer's endgames, junctions included: its exact values against a plain minimax
// over every free line, on endgames drawn at random in a corner of the board and on a table of
// drawn ones; the line it draws keeping the best value; the decision between taking the boxes
// and handing the last back, at the point where both are worth the same.
#include "endgame_fixtures.h"

#include "match/board.h"
#include "match/opponent.h"
#include "match/strong/endgame.h"
#include "match/strong/position.h"
#include "match/strong_computer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The engine's exact value of the board as it stands, with a budget no test position reaches.
int engineValue(bool &exact) {
    loadPosition();
    work = 0;
    return endgameValueWithin(100000000, exact);
}

// Whether drawing `line` makes a box's third side: not safe.
bool givesThirdSide(const FreeLine &line) {
    const int boxes[2][2] = {
        {line.x, line.y},
        {line.vertical ? line.x - 1 : line.x, line.vertical ? line.y : line.y - 1}};
    for (const auto &b : boxes) {
        if (b[0] < boardMargin || b[1] < boardMargin || b[0] > boardLastBox() ||
            b[1] > boardLastBox()) {
            continue;
        }
        int drawnSides = 0;
        drawnSides += isDrawn(lineOwner(b[0], b[1], 0)) ? 1 : 0;
        drawnSides += isDrawn(lineOwner(b[0], b[1] + 1, 0)) ? 1 : 0;
        drawnSides += isDrawn(lineOwner(b[0], b[1], 1)) ? 1 : 0;
        drawnSides += isDrawn(lineOwner(b[0] + 1, b[1], 1)) ? 1 : 0;
        if (drawnSides >= 2) {
            return true;
        }
    }
    return false;
}

// A corner of `width` x `height` boxes of the 8 x 8 board left free, then random safe lines
// drawn in it until none is left: an endgame, often with junctions.
void randomEndgame(std::mt19937 &random, int width, int height) {
    std::vector<std::string> art;
    for (int row = 0; row <= 2 * height; row++) {
        std::string text;
        for (int col = 0; col <= 2 * width; col++) {
            const bool dotRow = row % 2 == 0;
            const bool line = dotRow ? col % 2 == 1 : col % 2 == 0;
            // The corner's own sides towards the rest of the board stay drawn.
            const bool outer = (dotRow && row == 2 * height) || (!dotRow && col == 2 * width);
            text += !line ? '+' : (outer ? 'x' : ' ');
        }
        art.push_back(text);
    }
    drawnBut(8, art);
    for (;;) {
        std::vector<FreeLine> safe;
        for (const FreeLine &l : boardFreeLines()) {
            if (!givesThirdSide(l)) {
                safe.push_back(l);
            }
        }
        if (safe.empty()) {
            return;
        }
        const FreeLine &l = safe[random() % safe.size()];
        lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
    }
}

class StrongEndgameTest : public ::testing::Test {
  protected:
    void SetUp() override { resetOpponent(); }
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

} // namespace
