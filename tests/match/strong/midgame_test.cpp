// The strong computer's middle game: the safe lines as a game of their own, valued region by
// region, against a plain search of who is left without a safe line.
#include "match/board.h"
#include "match/opponent.h"
#include "match/strong/midgame.h"
#include "match/strong/position.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace {

class StrongMidgameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetOpponent();
        boardSize = 8;
        boardMargin = 2;
        resetBoard();
        loadPosition();
    }
};

std::vector<int> safeLines() {
    std::vector<int> lines;
    for (int line = 0; line < lineTotal; line++) {
        if (isSafe(line)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Whether the side to move can leave the other side without a safe line: every safe line tried
// in every order, with a memo of positions met.
bool drawsTheLastSafeLine(std::unordered_map<uint64_t, bool> &memo) {
    const auto found = memo.find(positionKey);
    if (found != memo.end()) {
        return found->second;
    }
    bool wins = false;
    for (const int line : safeLines()) {
        play(line);
        wins = !drawsTheLastSafeLine(memo);
        unplay(line);
        if (wins) {
            break;
        }
    }
    memo[positionKey] = wins;
    return wins;
}

TEST_F(StrongMidgameTest, TheSafeLinesGameNamesTheSideLeftWithoutASafeLine) {
    // Random safe lines on the 8 x 8 board until one to nine are left, in regions of every shape
    // the board makes (single lines, lines sharing a box with room for one more or two, regions
    // along the edge and across it).
    std::mt19937 random(20270102);
    int zero = 0, nonzero = 0;
    for (int round = 0; round < 300; round++) {
        SCOPED_TRACE(round);
        resetBoard();
        loadPosition();
        const size_t left = 1 + random() % 9;
        for (std::vector<int> safe = safeLines(); safe.size() > left; safe = safeLines()) {
            play(safe[random() % safe.size()]);
        }
        const std::vector<int> safe = safeLines();
        work = 0;
        const int nimber = safeLinesNimber(safe.data(), static_cast<int>(safe.size()));
        ASSERT_GE(nimber, 0);
        EXPECT_LE(work, NIMBER_BUDGET) << "its work is counted in the move's";
        std::unordered_map<uint64_t, bool> memo;
        EXPECT_EQ(nimber != 0, drawsTheLastSafeLine(memo));
        (nimber == 0 ? zero : nonzero)++;
        // The same value again, now from the table of regions kept from move to move.
        work = 0;
        EXPECT_EQ(safeLinesNimber(safe.data(), static_cast<int>(safe.size())), nimber);
        EXPECT_EQ(work, 0);
    }
    EXPECT_GT(zero, 50);
    EXPECT_GT(nonzero, 50);
}

TEST_F(StrongMidgameTest, TheSafeLinesGameGivesUpWhereItsRegionsAreTooLarge) {
    // The empty 8 x 8 board is one region of all its 144 lines; the empty 4 x 4 board one of 40,
    // with far more positions than the budget.
    std::vector<int> safe = safeLines();
    work = 0;
    EXPECT_EQ(safeLinesNimber(safe.data(), static_cast<int>(safe.size())), -1);
    EXPECT_EQ(work, 0);
    boardSize = 4;
    boardMargin = 4;
    resetBoard();
    loadPosition();
    safe = safeLines();
    work = 0;
    EXPECT_EQ(safeLinesNimber(safe.data(), static_cast<int>(safe.size())), -1);
    EXPECT_EQ(work, NIMBER_BUDGET + 1) << "it stops at its budget";
}

} // namespace
