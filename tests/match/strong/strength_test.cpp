// The strong computer's strength, measured as a user measures it: short duels with fixed seeds
// against the duel's expert player and its exact solver, the mean margin of each board size
// above a floor, so that a quiet loss of strength fails. The duels replay the same from their
// seeds, so the margins are the same from run to run and on every machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

// The mean margin (computer minus human) of a duel of the strong computer against `human`, or a
// failure and -1000 when the duel gave no summary.
double meanMargin(const std::string &human, int size, int matches) {
    const std::string command = std::string("'") + QUADRILLE_DUEL + "' --computer strong --human " +
                                human + " --size " + std::to_string(size) + " --matches " +
                                std::to_string(matches) + " --seed 1";
    FILE *out = popen(command.c_str(), "r");
    if (out == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return -1000;
    }
    std::string summary;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        if (std::string(buffer).rfind("summary:", 0) == 0) {
            summary = buffer;
        }
    }
    pclose(out);
    std::smatch m;
    if (!std::regex_search(summary, m, std::regex("mean margin (-?[0-9.]+)"))) {
        ADD_FAILURE() << command << " gave no summary";
        return -1000;
    }
    return std::stod(m[1]);
}

struct StrengthRow {
    const char *human;
    int size;
    int matches;
    double floor; // the mean margin measured, less five to seven boxes: the engine whose
                  // search stopped after a sacrifice, never handed back while other boxes could be
                  // taken and guessed the last safe lines by one playout falls below it against
                  // the expert on 8 x 8 and against the solver on 8 x 8 and 10 x 10, and the one
                  // that only guessed the last safe lines against the solver on 8 x 8, and the
                  // one that counted the playout's safe lines for who opens the endgame (rather
                  // than the safe lines' own game) against the expert on 12 x 12 and the solver
                  // on 10 x 10, and the one whose estimate of endgames with junctions took the
                  // side of control that the chains' lengths alone give (not the game of
                  // control's) against both on 10 x 10 and 12 x 12; a change that moves a margin is
                  // measured on 1,000 matches a size before its floor is moved (the margins of so
                  // few matches move by several boxes with any change: against the solver on 12 x
                  // 12, eight matches fell from 4.8 to -7.5 with a change that won 4.9 boxes more a
                  // match over 1,000, and on 10 x 10 twenty fell from 21.9 to 12.3 with one that
                  // won 3.5 more, so forty are played there)
};

void expectMarginsAboveFloors(const StrengthRow *rows, int count) {
    for (int i = 0; i < count; i++) {
        const StrengthRow &row = rows[i];
        SCOPED_TRACE(std::string(row.human) + " on " + std::to_string(row.size));
        EXPECT_GE(meanMargin(row.human, row.size, row.matches), row.floor);
    }
}

TEST(StrongComputerStrength, BeatsTheExpertByMarginsAboveTheirFloors) {
    const StrengthRow rows[] = {
        {"expert", 8, 100, 24}, {"expert", 10, 100, 40}, {"expert", 12, 50, 66}};
    expectMarginsAboveFloors(rows, 3);
}

TEST(StrongComputerStrength, KeepsItsMarginsAgainstTheSolverAboveTheirFloors) {
    const StrengthRow rows[] = {
        {"solver", 8, 100, 3}, {"solver", 10, 40, 13}, {"solver", 12, 30, 42}};
    expectMarginsAboveFloors(rows, 3);
}

} // namespace
