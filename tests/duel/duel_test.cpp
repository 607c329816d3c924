// The duel program run as a user runs it: the classic computer's scores against a fixed player
// and seed, whole matches with every built-in side and with the documented outside player, and
// the protocol's failures (bad answers, a player that exits or stays silent), after which the
// duel goes on to the next match; the player solver's exact endgames and the judge's counts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct DuelRun {
    int status = -1; // the exit status, -1 when it did not exit
    std::vector<std::string> lines;
    double seconds = 0;
};

std::string quoted(const std::string &text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Runs the duel with `args` (each passed as one argument), its standard output read line by line.
DuelRun duel(const std::vector<std::string> &args) {
    std::string command = quoted(QUADRILLE_DUEL);
    for (const std::string &arg : args) {
        command += " " + quoted(arg);
    }
    DuelRun run;
    const auto start = std::chrono::steady_clock::now();
    FILE *out = popen(command.c_str(), "r");
    if (out == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        run.lines.push_back(line);
    }
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// The "match K: human H computer C" lines of a run.
std::vector<std::string> matchLines(const DuelRun &run) {
    std::vector<std::string> lines;
    for (const std::string &line : run.lines) {
        if (line.rfind("match ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Checks the match lines (each match's boxes add up to the board's) and the summary's counts.
void expectWholeMatches(const DuelRun &run, int matches, int size) {
    const std::regex matchLine("match ([0-9]+): human ([0-9]+) computer ([0-9]+)");
    const std::vector<std::string> lines = matchLines(run);
    ASSERT_EQ(lines.size(), static_cast<size_t>(matches));
    int wins = 0, losses = 0, ties = 0;
    for (int k = 0; k < matches; k++) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[k], m, matchLine)) << lines[k];
        EXPECT_EQ(std::stoi(m[1]), k + 1);
        const int human = std::stoi(m[2]), computer = std::stoi(m[3]);
        EXPECT_EQ(human + computer, size * size) << lines[k];
        wins += computer > human;
        losses += computer < human;
        ties += computer == human;
    }
    ASSERT_FALSE(run.lines.empty());
    const std::string summary = run.lines.back();
    std::ostringstream counts;
    counts << "summary: matches " << matches << ", computer wins " << wins << ", losses " << losses
           << ", ties " << ties << ", mean margin ";
    EXPECT_EQ(summary.rfind(counts.str(), 0), 0u) << summary;
    EXPECT_NE(summary.find("human moves mean"), std::string::npos) << summary;
    EXPECT_NE(summary.find("computer moves mean"), std::string::npos) << summary;
}

std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Duel, TheClassicComputerScoresAsItAlwaysHas) {
    // The beginner on the human's side with fixed seeds: the classic computer's own draws and the
    // beginner's come from the one seeded sequence, so any change to the classic computer's play
    // or to the draws it makes changes these scores.
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {{"--computer", "classic", "--human", "beginner", "--matches", "5", "--seed", "1"},
         {"match 1: human 51 computer 13", "match 2: human 53 computer 11",
          "match 3: human 56 computer 8", "match 4: human 52 computer 12",
          "match 5: human 56 computer 8"}},
        {{"--computer", "classic", "--human", "beginner", "--size", "12", "--matches", "3",
          "--seed", "7"},
         {"match 1: human 118 computer 26", "match 2: human 116 computer 28",
          "match 3: human 122 computer 22"}},
        // Without --seed the sequence is the never-seeded one, and the classic computer plays
        // both sides.
        {{"--computer", "classic", "--human", "classic", "--size", "10", "--matches", "2"},
         {"match 1: human 64 computer 36", "match 2: human 43 computer 57"}},
    };
    for (const Row &row : rows) {
        const DuelRun run = duel(row.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(matchLines(run), row.expected);
    }
}

TEST(Duel, EveryBuiltInSidePlaysWholeMatchesAgainstBothComputers) {
    for (const char *computer : {"classic", "strong"}) {
        for (const char *human : {"classic", "strong", "beginner", "expert"}) {
            SCOPED_TRACE(std::string(human) + " against " + computer);
            const DuelRun run = duel({"--computer", computer, "--human", human, "--size", "10",
                                      "--matches", "2", "--seed", "5"});
            EXPECT_EQ(run.status, 0);
            expectWholeMatches(run, 2, 10);
        }
    }
}

// The numbers of the line starting with `prefix` (the judge's or the player solver's), in order.
std::vector<long> numbersOf(const DuelRun &run, const std::string &prefix) {
    std::vector<long> numbers;
    for (const std::string &line : run.lines) {
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::regex number("[0-9]+");
        for (auto it = std::sregex_iterator(line.begin() + prefix.size(), line.end(), number);
             it != std::sregex_iterator(); ++it) {
            numbers.push_back(std::stol(it->str()));
        }
    }
    return numbers;
}

TEST(Duel, ThePlayerSolverPlaysTheEndgameOfEightByEightExactlyAndBeatsTheClassicComputer) {
    for (const char *computer : {"classic", "strong"}) {
        SCOPED_TRACE(computer);
        const DuelRun run =
            duel({"--computer", computer, "--human", "solver", "--matches", "3", "--seed", "3"});
        EXPECT_EQ(run.status, 0);
        expectWholeMatches(run, 3, 8);
        // "solver: endgames from their first position played exactly N of M; 0 safe lines
        // left: N of M; ...": every first endgame position of 8 x 8 played exactly.
        const std::vector<long> counts = numbersOf(run, "solver:");
        ASSERT_EQ(counts.size(), 17u);
        EXPECT_EQ(counts[0], counts[1]);
        EXPECT_GE(counts[1], 3);
        EXPECT_GT(counts[4], 0);
        EXPECT_EQ(counts[3], counts[4]) << "with no safe line left, every position is solved";
        // "first exact position: computer ahead in A matches, won W; behind in B, won V; level
        // in L, won X; none in N, won Y": every match counted once, by where the computer stood
        // when the solver first played exactly, and the wins among them the summary's.
        const std::vector<long> standing = numbersOf(run, "first exact position:");
        ASSERT_EQ(standing.size(), 8u);
        long matches = 0, won = 0;
        for (int k = 0; k < 8; k += 2) {
            EXPECT_LE(standing[k + 1], standing[k]);
            matches += standing[k];
            won += standing[k + 1];
        }
        EXPECT_EQ(matches, 3);
        EXPECT_EQ(standing[6], 0) << "on 8 x 8 the solver plays every first endgame exactly";
        const std::vector<long> summary = numbersOf(run, "summary:");
        ASSERT_GE(summary.size(), 2u);
        EXPECT_EQ(won, summary[1]);
        if (std::string(computer) == "classic") {
            EXPECT_NE(run.lines.back().find("computer wins 0, losses 3"), std::string::npos)
                << run.lines.back();
            EXPECT_EQ(standing[2], 3) << "the classic computer is behind by then in every match";
        }
    }
}

TEST(Duel, TheJudgeCountsTheClassicComputersErrorsByKindOfPosition) {
    const DuelRun run = duel(
        {"--computer", "classic", "--human", "solver", "--matches", "3", "--seed", "1", "--judge"});
    EXPECT_EQ(run.status, 0);
    expectWholeMatches(run, 3, 8);
    // "judge: computer lines judged J, errors E, boxes lost B; ... without junctions: j e b;
    // with junctions: ...; safe lines left: ...; endgame positions unsolved U".
    const std::vector<long> n = numbersOf(run, "judge:");
    ASSERT_EQ(n.size(), 13u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(n[k], n[3 + k] + n[6 + k] + n[9 + k]) << "the kinds add up";
    }
    for (int kind = 0; kind < 4; kind++) {
        EXPECT_LE(n[3 * kind + 1], n[3 * kind]) << "no more errors than lines judged";
        EXPECT_GE(n[3 * kind + 2], n[3 * kind + 1]) << "each error loses a box or more";
    }
    // The classic computer takes boxes when it sees them and opens chains at random: it errs in
    // the endgame of every match, and the judge solves all of it on 8 x 8.
    EXPECT_GT(n[3] + n[6], 20);
    EXPECT_GT(n[4] + n[7], 0);
    EXPECT_EQ(n[12], 0);
    // Without --judge, no verdicts.
    const DuelRun plain = duel({"--computer", "classic", "--human", "solver", "--seed", "1"});
    EXPECT_TRUE(numbersOf(plain, "judge:").empty());
}

TEST(Duel, TheDocumentedOutsidePlayerPlaysWholeMatches) {
    const std::string player = std::string(QUADRILLE_SOURCE) + "/tools/duel/example_player.py";
    const DuelRun run = duel({"--computer", "strong", "--human", "cmd:python3 " + quoted(player),
                              "--size", "12", "--matches", "2"});
    EXPECT_EQ(run.status, 0);
    expectWholeMatches(run, 2, 12);
    for (const std::string &line : run.lines) {
        EXPECT_NE(line.rfind("error", 0), 0u) << line;
    }
    // docs/duel.md shows the very same player.
    const std::string doc = readFile(std::string(QUADRILLE_SOURCE) + "/docs/duel.md");
    const std::string code = readFile(player);
    EXPECT_NE(doc.find(code.substr(code.find("import sys"))), std::string::npos)
        << "docs/duel.md does not show tools/duel/example_player.py as it is";
}

TEST(Duel, ABadAnswerOrALostPlayerLosesTheMatchAndTheDuelGoesOn) {
    // Each player writes what it is told to a log; it answers `move` as its script says.
    struct Row {
        const char *what;
        const char *answers; // shell commands run at each "move"
        const char *error;   // the start of the duel's error line
        bool told;           // whether the player is still there to be told the error
    };
    const Row rows[] = {
        {"malformed", "echo 'draw the top one'", "error malformed answer: draw the top one", true},
        {"numbers missing", "echo h 4", "error malformed answer: h 4", true},
        {"trailing words", "echo h 4 4 please", "error malformed answer: h 4 4 please", true},
        {"off the board (8 x 8 starts at dot 2)", "echo h 1 4", "error off the board: h 1 4", true},
        {"off the board to the right", "echo h 10 4", "error off the board: h 10 4", true},
        {"off the board below the bottom row", "echo v 4 10", "error off the board: v 4 10", true},
        {"already drawn", "echo v 4 4", "error already drawn: v 4 4", true},
        {"far too long", "yes 1 | head -c 5000 | tr -d '\\n'; echo",
         "error malformed answer: longer than", false},
        {"exits", "exit 0", "error the player has exited", false},
        {"silent", "sleep 20", "error no answer within 300 ms", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        char logName[] = "/tmp/duel-player-XXXXXX";
        const int fd = mkstemp(logName);
        ASSERT_GE(fd, 0);
        close(fd);
        // "already drawn": its first answer is good, the second repeats it.
        const std::string script = std::string("while read -r l; do echo \"$l\" >> ") + logName +
                                   "; case $l in move) if [ -z \"$once\" ] && [ '" + row.what +
                                   "' = 'already drawn' ]; then once=1; echo v 4 4; else " +
                                   row.answers + "; fi;; quit) exit;; esac; done";
        const DuelRun run = duel({"--human", "cmd:" + script, "--computer", "strong", "--matches",
                                  "2", "--answer-limit-ms", "300"});
        EXPECT_EQ(run.status, 0);
        EXPECT_LT(run.seconds, 10) << "the silent player is not waited for";
        int errors = 0;
        for (const std::string &line : run.lines) {
            errors += line.rfind(row.error, 0) == 0;
        }
        EXPECT_EQ(errors, 2) << "one for each match";
        EXPECT_EQ(matchLines(run), (std::vector<std::string>{"match 1: human 0 computer 64",
                                                             "match 2: human 0 computer 64"}));
        const std::string told = readFile(logName);
        EXPECT_EQ(told.rfind("match 8\n", 0), 0u) << told;
        if (row.told) {
            EXPECT_NE(told.find("\n" + std::string(row.error).substr(0, 12)), std::string::npos)
                << told;
            EXPECT_NE(told.find("end 0 64\nmatch 8\n"), std::string::npos) << told;
            EXPECT_NE(told.find("quit"), std::string::npos) << told;
        }
        std::remove(logName);
    }
}

// The tests' own outside player (greedy_player.py), run with `args` after its log.
std::string greedyPlayer(const std::string &log, const std::string &args = "") {
    return "cmd:python3 " + quoted(std::string(QUADRILLE_SOURCE) + "/tests/duel/greedy_player.py") +
           " " + quoted(log) + (args.empty() ? "" : " " + args);
}

// A log file of its own for one player.
std::string newLog() {
    char name[] = "/tmp/duel-player-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    close(fd);
    return name;
}

TEST(Duel, ASideThatBreaksTheRulesAfterClaimingBoxesEndsWithNoneAndTheBoxesAddUp) {
    // The player has claimed three boxes or more when it breaks the rules: every box of the
    // match still goes to the computer, on every board size; an answer off the board below the
    // bottom row of dots is one of the bad answers.
    struct Row {
        int size;
        const char *bad;   // the player's bad answer (see greedy_player.py)
        const char *error; // the duel's error line
    };
    const Row rows[] = {
        {8, "v 4 10", "error off the board: v 4 10"},
        {10, "v 5 11", "error off the board: v 5 11"},
        {12, "v 6 12", "error off the board: v 6 12"},
        {8, "h 2 2", "error already drawn: h 2 2"},
        {8, "draw", "error malformed answer: draw"},
        {10, "exit", "error the player has exited"},
        {8, "late:4000:h 3 3", "error no answer within 1500 ms"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.bad) + " on " + std::to_string(row.size));
        const std::string log = newLog();
        const DuelRun run = duel({"--human", greedyPlayer(log, quoted(row.bad) + " 3"),
                                  "--computer", "classic", "--size", std::to_string(row.size),
                                  "--matches", "2", "--seed", "1", "--answer-limit-ms", "1500"});
        EXPECT_EQ(run.status, 0);
        int errors = 0;
        for (const std::string &line : run.lines) {
            errors += line == row.error;
        }
        EXPECT_EQ(errors, 2) << "one for each match";
        const std::string lost = "human 0 computer " + std::to_string(row.size * row.size);
        EXPECT_EQ(matchLines(run),
                  (std::vector<std::string>{"match 1: " + lost, "match 2: " + lost}));
        expectWholeMatches(run, 2, row.size);
        std::remove(log.c_str());
    }
}

TEST(Duel, TheSummaryCountsATieAsATie) {
    // Runs of the classic computer against itself that hold a tie among wins and losses.
    struct Row {
        int size;
        const char *seed;
    };
    for (const Row &row : {Row{8, "5"}, Row{10, "3"}}) {
        SCOPED_TRACE("size " + std::to_string(row.size) + ", seed " + row.seed);
        const DuelRun run = duel({"--computer", "classic", "--human", "classic", "--size",
                                  std::to_string(row.size), "--matches", "4", "--seed", row.seed});
        EXPECT_EQ(run.status, 0);
        const std::string tie = "human " + std::to_string(row.size * row.size / 2) + " computer " +
                                std::to_string(row.size * row.size / 2);
        int ties = 0;
        for (const std::string &line : matchLines(run)) {
            ties += line.find(tie) != std::string::npos;
        }
        ASSERT_GE(ties, 1) << "the run holds no tie to count";
        expectWholeMatches(run, 4, row.size);
    }
}

TEST(Duel, TheLargestSeedReplaysTheSameMatches) {
    const auto matchesFrom = [](const char *seed) {
        const DuelRun run = duel(
            {"--computer", "classic", "--human", "beginner", "--matches", "5", "--seed", seed});
        EXPECT_EQ(run.status, 0) << "--seed " << seed;
        EXPECT_EQ(matchLines(run).size(), 5u) << "--seed " << seed;
        return matchLines(run);
    };
    const std::vector<std::string> largest = matchesFrom("4294967295");
    EXPECT_EQ(matchesFrom("4294967295"), largest);
    // Taken whole: not cut to 31 bits, nor to the seed below it.
    EXPECT_NE(matchesFrom("2147483647"), largest);
    EXPECT_NE(matchesFrom("4294967294"), largest);
}

TEST(Duel, APlayerThatAnswersLateIsReplacedAndItsLateAnswerNeverCounts) {
    // The first process of the command answers its first move after the limit, with a line off
    // the board; the command started again plays well. Had the late process been kept, its
    // answer would be read in the next match.
    const std::string log = newLog();
    const std::string marker = log + ".started";
    const std::string late = greedyPlayer(log, quoted("late:2500:h 1 1")).substr(4);
    const std::string good = greedyPlayer(log).substr(4);
    const std::string command = "cmd:if mkdir " + quoted(marker) + " 2>/dev/null; then exec " +
                                late + "; else exec " + good + "; fi";
    const DuelRun run = duel({"--human", command, "--computer", "classic", "--matches", "3",
                              "--seed", "1", "--answer-limit-ms", "1500"});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> errors;
    for (const std::string &line : run.lines) {
        if (line.rfind("error", 0) == 0) {
            errors.push_back(line);
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>{"error no answer within 1500 ms"});
    const std::vector<std::string> lines = matchLines(run);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "match 1: human 0 computer 64");
    expectWholeMatches(run, 3, 8);
    // Two processes: the late one was told nothing after its move; the one after it, everything
    // from the next match on.
    std::istringstream told(readFile(log));
    std::vector<std::string> pids, firstTold;
    std::string pid, message;
    while (told >> pid && std::getline(told, message)) {
        if (pids.empty() || pids.back() != pid) {
            pids.push_back(pid);
        }
        if (pid == pids[0]) {
            firstTold.push_back(message);
        }
    }
    EXPECT_EQ(pids.size(), 2u);
    EXPECT_EQ(firstTold, (std::vector<std::string>{" match 8", " move"}));
    std::remove(log.c_str());
    rmdir(marker.c_str());
}

TEST(Duel, ACommandLineItCannotPlayEndsWithOneLineSayingWhy) {
    const std::vector<std::vector<std::string>> rows = {
        {"--computer", "hard"},   {"--human", "nobody"},
        {"--human", "cmd:"},      {"--size", "9"},
        {"--size", "14"},         {"--matches", "0"},
        {"--matches", "many"},    {"--seed", "-1"},
        {"--seed", "4294967296"}, {"--answer-limit-ms", "0"},
        {"--colour", "blue"},     {"--size"},
    };
    for (const std::vector<std::string> &args : rows) {
        SCOPED_TRACE(args[0]);
        const DuelRun run = duel(args);
        EXPECT_NE(run.status, 0);
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_EQ(run.lines[0].rfind("duel: ", 0), 0u) << run.lines[0];
    }
}

} // namespace
