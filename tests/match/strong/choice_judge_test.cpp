// The strong computer's lines in the last safe lines of a match against the duel's own solver
// (tools/duel/solver.h, written apart from the engine): positions met in duels, each where the
// line the computer drew once was worth less than the best, and must now be one of the best.
#include "endgame_fixtures.h"
#include "harness.h"
#include "solver.h"

#include "match/board.h"
#include "match/opponent.h"
#include "match/strong_computer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StrongChoiceJudgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetOpponent();
        solverReset();
    }
};

struct LastSafeLinesRow {
    const char *what;
    std::vector<std::string> art; // the whole 8 x 8 board, as drawnBut reads it
};

TEST_F(StrongChoiceJudgeTest, TheLastSafeLinesArePlayedAsTheSolverPlaysThem) {
    const LastSafeLinesRow rows[] = {
        {"two arms to take, safe lines left: the box on its own taken first, as only the arm taken "
         "last can be handed back (taking the chain of two first lost 20)",
         {"+-+ +-+-+-+-+ +-+", //
          "| |           |  ", //
          "+-+-+-+-+-+-+-+ +", //
          "|               |", //
          "+ +-+-+-+-+-+-+ +", //
          "|     | | | | | |", //
          "+ +-+ +-+-+-+-+ +", //
          "|     | | | | |  ", //
          "+ +-+-+-+-+-+-+-+", //
          "|       | | | | |", //
          "+-+ +-+ +-+-+-+-+", //
          "|   |   | | | | |", //
          "+ +-+ +-+-+-+-+-+", //
          "|       | | | | |", //
          "+-+ +-+ +-+-+-+-+", //
          "| |   | | |      ", //
          "+-+-+ +-+-+-+ +-+"}},
        {"one safe line left: a box given away, and the search over what follows it, its safe "
         "line included, says which (the one given without looking past it lost 10)",
         {"+-+ +-+-+-+-+ +-+", //
          "| |           |  ", //
          "+-+-+-+-+-+-+-+ +", //
          "|               |", //
          "+ +-+-+-+-+-+-+ +", //
          "|     | | | | | |", //
          "+ +-+ +-+-+-+-+ +", //
          "|     | | | | |  ", //
          "+ +-+-+-+-+-+-+-+", //
          "|       | | | | |", //
          "+-+ +-+ +-+-+-+-+", //
          "|   |   | | | | |", //
          "+ +-+ +-+-+-+-+-+", //
          "|     | | | | | |", //
          "+-+ +-+-+-+-+-+-+", //
          "| |   | | | |    ", //
          "+-+-+ +-+-+-+ +-+"}},
        {"five safe lines left: one safe line is the best (a line that gave boxes away lost 27)",
         {"+-+ + +-+-+-+ +-+", //
          "    | |     | |  ", //
          "+-+-+ + +-+ + + +", //
          "          |   |  ", //
          "+ +-+ +-+ +-+-+ +", //
          "|   |     |     |", //
          "+-+ +-+-+ + +-+-+", //
          "| |   |     |    ", //
          "+-+-+ + +-+-+ +-+", //
          "      | |     |  ", //
          "+-+-+-+ + +-+-+ +", //
          "    |   | | |   |", //
          "+-+ + +-+ +-+ +-+", //
          "|   |       | |  ", //
          "+ +-+ +-+-+ + + +", //
          "|   |     |   |  ", //
          "+-+ +-+-+ +-+ +-+"}},
        {"six safe lines left: one safe line and two that give boxes away are the best (another "
         "safe line lost 13)",
         {"+-+ + +-+-+-+ + +", //
          "    |       | | |", //
          "+-+-+-+-+-+ + + +", //
          "          | | | |", //
          "+-+-+-+-+ + + + +", //
          "  |     |   | |  ", //
          "+ + +-+ +-+ + +-+", //
          "| |       | | |  ", //
          "+ + +-+-+ + + + +", //
          "      |   | | | |", //
          "+-+ + + +-+ + + +", //
          "    |   |     |  ", //
          "+-+-+-+-+ + +-+-+", //
          "  |     |        ", //
          "+ + +-+ +-+-+-+-+", //
          "| |     |       |", //
          "+ +-+-+ + + +-+ +"}},
        {"six safe lines left: the one best line gives boxes away (a safe line lost 18)",
         {"+-+ +-+ +-+-+ +-+", //
          "  |   | |     |  ", //
          "+ +-+ + + +-+-+ +", //
          "| | | |     |   |", //
          "+ +-+ + +-+ + +-+", //
          "| |   |     | |  ", //
          "+ + +-+-+-+-+ + +", //
          "| |   |       | |", //
          "+ +-+ + +-+ +-+ +", //
          "|   | | |   |    ", //
          "+ + + + + + + +-+", //
          "  |   | | |      ", //
          "+-+-+-+ + +-+ +-+", //
          "|         |   |  ", //
          "+ +-+ +-+-+ +-+ +", //
          "|   |         | |", //
          "+-+ +-+-+ +-+ + +"}},
    };
    for (const LastSafeLinesRow &row : rows) {
        SCOPED_TRACE(row.what);
        drawnBut(8, row.art);
        int value = 0;
        ASSERT_TRUE(solverSolve(20000000, value));
        SolverLine best[SOLVER_MAX_LINES];
        const int count = solverBestLines(20000000, best);
        ASSERT_GT(count, 0);
        int x = 0, y = 0, vertical = 0;
        ASSERT_TRUE(strongComputerChoose(x, y, vertical));
        bool found = false;
        for (int i = 0; i < count; i++) {
            found = found || (best[i].x == x && best[i].y == y && best[i].vertical == vertical);
        }
        EXPECT_TRUE(found) << "drew (" << x - boardMargin << ", " << y - boardMargin << ") "
                           << (vertical ? "vertical" : "horizontal") << ", the position is worth "
                           << value;
    }
}

} // namespace
