// The board model: the box test, the claim step beside a line, the tally's counts and the reset.
#include "harness.h"

#include "match/board.h"
#include "match/match.h"
#include "match/tally.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

class BoardTest : public ScreenTest {
  protected:
    void useBoard(int size) {
        boardSize = size;
        boardMargin = (12 - size) / 2;
    }
    // Draws the three sides of box (x, y) other than `except` (0 top, 1 left, 2 right, 3 bottom).
    void drawSidesBut(int x, int y, int except, Owner owner) {
        if (except != 0)
            LineGrid[x][y].horizontal = owner;
        if (except != 1)
            LineGrid[x][y].vertical = owner;
        if (except != 2)
            LineGrid[x + 1][y].vertical = owner;
        if (except != 3)
            LineGrid[x][y + 1].horizontal = owner;
    }
};

typedef std::pair<int, int> Box;

TEST_F(BoardTest, TheBoxTestNeedsAllFourSidesAndIgnoresOwnership) {
    useBoard(8);
    for (int missing = 0; missing < 4; missing++) {
        resetBoard();
        drawSidesBut(4, 4, missing, OWNER_HUMAN);
        EXPECT_EQ(isBoxComplete(4, 4), -1) << "side " << missing << " missing";
    }
    drawSidesBut(4, 4, -1, OWNER_COMPUTER);
    EXPECT_EQ(isBoxComplete(4, 4), 0);
    BoxGrid[4][4] = OWNER_HUMAN;
    EXPECT_EQ(isBoxComplete(4, 4), 0);
    EXPECT_EQ(isBoxComplete(3, 4), -1);
}

// Every line of a board, with its sides completed around it so that each box beside it would be
// claimed: the boxes claimed must be exactly the on-board neighbours, in the board's order.
struct EdgeRow {
    int size;
    int x, y, vertical;
    std::vector<Box> claimed;
};

TEST_F(BoardTest, OnlyTheBoxesOfTheBoardBesideALineAreTested) {
    const EdgeRow rows[] = {
        {8, 4, 2, 0, {{4, 2}}},         // top edge: the box below only
        {8, 4, 10, 0, {{4, 9}}},        // bottom edge: the box above only
        {8, 2, 5, 1, {{2, 5}}},         // left edge: the box to the right only
        {8, 10, 5, 1, {{9, 5}}},        // right edge
        {8, 5, 5, 0, {{5, 5}, {5, 4}}}, // inside: below, then above
        {8, 5, 5, 1, {{5, 5}, {4, 5}}}, // inside: right, then left
        {12, 0, 7, 1, {{0, 7}}},        // left edge of the largest board: no index below 0
        {12, 3, 0, 0, {{3, 0}}},        // its top edge
        {12, 11, 12, 0, {{11, 11}}},    // its bottom-right corner line
        {12, 12, 11, 1, {{11, 11}}},
    };
    for (const EdgeRow &row : rows) {
        resetBoard();
        useBoard(row.size);
        // Every other line of the board drawn: any box beside the line would be complete.
        for (int x = 0; x <= 12; x++) {
            for (int y = 0; y <= 12; y++) {
                LineGrid[x][y] = {OWNER_COMPUTER, OWNER_COMPUTER};
            }
        }
        lineOwner(row.x, row.y, row.vertical) = OWNER_NONE;
        EXPECT_TRUE(drawLine(row.x, row.y, row.vertical, OWNER_HUMAN));
        std::vector<Box> owned;
        for (int x = 0; x < GRID_CELLS; x++) {
            for (int y = 0; y < GRID_CELLS; y++) {
                if (BoxGrid[x][y] != OWNER_NONE) {
                    EXPECT_EQ(BoxGrid[x][y], OWNER_HUMAN);
                    owned.push_back({x, y});
                }
            }
        }
        std::vector<Box> expected = row.claimed;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(owned, expected)
            << "line (" << row.x << ", " << row.y << ", " << row.vertical << ") on " << row.size;
        EXPECT_EQ(humanScore, static_cast<int>(row.claimed.size()));
    }
}

TEST_F(BoardTest, AFourthSideOfTwoBoxesClaimsBothAndTalliesAfterEach) {
    useBoard(8);
    resetBoard();
    // Boxes (5, 4) above and (5, 5) below the horizontal line of dot (5, 5), three sides each.
    drawSidesBut(5, 4, 3, OWNER_COMPUTER);
    drawSidesBut(5, 5, 0, OWNER_COMPUTER);
    LineGrid[5][5].horizontal = OWNER_NONE;
    EXPECT_TRUE(drawLine(5, 5, 0, OWNER_HUMAN));
    EXPECT_EQ(BoxGrid[5][5], OWNER_HUMAN) << "the box goes to whoever draws its fourth side";
    EXPECT_EQ(BoxGrid[5][4], OWNER_HUMAN);
    EXPECT_EQ(humanScore, 2);
    EXPECT_EQ(computerScore, 0);
}

TEST_F(BoardTest, TheLastLineClaimingTwoBoxesEndsTheMatchAtTheSecondTallyOnly) {
    // Every box of the 8 x 8 board but (5, 4) and (5, 5) is the computer's and every line is
    // drawn but the one between them. The first claim's tally counts 63 boxes and lets the
    // match go on; the second counts 64 and shows the result: one frame, with both boxes in.
    useBoard(8);
    resetBoard();
    for (int x = 0; x <= 12; x++) {
        for (int y = 0; y <= 12; y++) {
            LineGrid[x][y] = {OWNER_COMPUTER, OWNER_COMPUTER};
        }
    }
    for (int x = 2; x <= 9; x++) {
        for (int y = 2; y <= 9; y++) {
            BoxGrid[x][y] = OWNER_COMPUTER;
        }
    }
    BoxGrid[5][5] = OWNER_NONE;
    BoxGrid[5][4] = OWNER_NONE;
    LineGrid[5][5].horizontal = OWNER_NONE;
    matchRunning = 1;
    int humanAtEnd = -1;
    setFrameHook([&](unsigned) { humanAtEnd = humanScore; });
    EXPECT_TRUE(drawLine(5, 5, 0, OWNER_HUMAN));
    EXPECT_EQ(presentedFrames(), 1u);
    EXPECT_EQ(humanAtEnd, 2);
    EXPECT_EQ(computerScore, 62);
    EXPECT_EQ(matchRunning, 0);
}

TEST_F(BoardTest, EachClaimIsCountedAtOnce) {
    useBoard(8);
    resetBoard();
    drawSidesBut(3, 3, -1, OWNER_COMPUTER);
    drawSidesBut(7, 8, -1, OWNER_HUMAN);
    EXPECT_TRUE(claimIfComplete(3, 3, OWNER_HUMAN));
    EXPECT_EQ(humanScore, 1);
    EXPECT_TRUE(claimIfComplete(7, 8, OWNER_COMPUTER));
    EXPECT_EQ(humanScore, 1);
    EXPECT_EQ(computerScore, 1);
    EXPECT_FALSE(claimIfComplete(4, 3, OWNER_COMPUTER));
    EXPECT_EQ(computerScore, 1);
}

TEST_F(BoardTest, AThirdSideClaimsNothing) {
    useBoard(10);
    resetBoard();
    LineGrid[3][3].horizontal = OWNER_HUMAN;
    LineGrid[3][3].vertical = OWNER_COMPUTER;
    EXPECT_FALSE(drawLine(4, 3, 1, OWNER_HUMAN));
    EXPECT_EQ(BoxGrid[3][3], OWNER_NONE);
    EXPECT_EQ(BoxGrid[4][3], OWNER_NONE);
    EXPECT_EQ(humanScore + computerScore, 0);
}

TEST_F(BoardTest, ResetAfterALargeBoardLeavesNothingForASmallOne) {
    useBoard(12);
    for (int x = 0; x <= 12; x++) {
        for (int y = 0; y <= 12; y++) {
            LineGrid[x][y] = {OWNER_HUMAN, OWNER_COMPUTER};
            if (x < 12 && y < 12) {
                BoxGrid[x][y] = (x + y) % 2 ? OWNER_HUMAN : OWNER_COMPUTER;
            }
        }
    }
    humanScore = 72;
    computerScore = 72;
    resetBoard();
    EXPECT_EQ(humanScore, 0);
    EXPECT_EQ(computerScore, 0);
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            EXPECT_EQ(BoxGrid[x][y], OWNER_NONE);
            EXPECT_EQ(LineGrid[x][y].horizontal, OWNER_NONE);
            EXPECT_EQ(LineGrid[x][y].vertical, OWNER_NONE);
        }
    }
    // The small board's first claim counts its own box only.
    useBoard(8);
    drawSidesBut(2, 2, 0, OWNER_COMPUTER);
    EXPECT_TRUE(drawLine(2, 2, 0, OWNER_HUMAN));
    EXPECT_EQ(humanScore, 1);
    EXPECT_EQ(computerScore, 0);
}

} // namespace
