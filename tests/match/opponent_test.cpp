// The computer the player chose plays the whole match: with the strong choice every red line is
// the one strongComputerMove draws in that position with those random draws, with the classic
// choice the one computerMove draws, on every board size.
#include "board_fixtures.h"
#include "harness.h"
#include "line_log.h"
#include "scripted_human.h"

#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/strong_computer.h"
#include "match/tally.h"
#include "shell/input.h"

#include <string>
#include <vector>

namespace {

class OpponentTest : public ScreenTest {};

// Plays a whole match of `size` with the scripted human on the console's buttons, every pass
// 100 ms on the test clock; returns every line drawn, in order.
std::vector<DrawnLine> playWholeMatch(int size) {
    Human human;
    startWholeMatch(human, size);
    LineLog log;
    log.start();
    setFrameHook([&](unsigned) {
        log.note();
        humanAtFrame(human);
    });
    EXPECT_EQ(runMatch(), 0);
    setFrameHook(nullptr);
    log.note();
    EXPECT_EQ(humanScore + computerScore, size * size) << "the board never filled";
    return log.lines;
}

TEST_F(OpponentTest, EveryLineOfTheComputerIsTheChosenComputersOnEverySize) {
    struct Row {
        const char *choice;
        int strong;
        int (*chosen)();
        int (*other)();
    };
    const Row rows[] = {
        {"classic", 0, computerMove, strongComputerMove},
        {"strong", 1, strongComputerMove, computerMove},
    };
    for (const Row &row : rows) {
        for (int size : {8, 10, 12}) {
            SCOPED_TRACE(std::string(row.choice) + ", board " + std::to_string(size));
            resetForNextRun();
            strongOpponent = row.strong;
            const std::vector<DrawnLine> log = playWholeMatch(size);
            int computerLines = 0;
            for (const DrawnLine &drawn : log) {
                computerLines += drawn.owner == OWNER_COMPUTER;
            }
            ASSERT_GT(computerLines, 0) << "the computer never drew";
            const int mismatch = firstComputerLineNotDrawnBy(log, size, row.chosen);
            EXPECT_EQ(mismatch, -1) << "line " << mismatch << " of " << log.size() << ", "
                                    << (mismatch >= 0 ? log[mismatch].line : Line{-1, -1, -1})
                                    << ", is not the chosen computer's";
            // The check tells the two computers apart: the other one played another match.
            EXPECT_NE(firstComputerLineNotDrawnBy(log, size, row.other), -1)
                << "the other computer would have drawn the same lines";
        }
    }
}

} // namespace
