// The duel: whole matches between one of the game's computers and a player for the human's side
// (a built-in one or an outside program that speaks the duel's line protocol), on the game's own
// board model and tally, without a screen. One line per match, then a summary. Run it through
// tools/duel.sh; docs/duel.md describes the options and the protocol.
#include "players.h"
#include "solver.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/tally.h"
#include "shell/lifecycle.h"

#include "SDL.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const USAGE =
    "usage: duel [--computer classic|strong] [--human SIDE] [--size 8|10|12] [--matches N]\n"
    "            [--seed N] [--answer-limit-ms N] [--judge]\n"
    "SIDE: classic, strong, beginner, expert, solver or cmd:COMMAND (a program speaking the\n"
    "      protocol)\n";

// What the command line chose.
bool strongComputer = false;
std::string humanSide = "beginner";
int size = 8;
long matches = 1;
bool seeded = false;
unsigned seed = 0;
int answerLimitMs = 10000; // an outside player's time for one answer
bool judging = false;      // the solver judges the computer's lines

// The judge's counts for one kind of position: lines judged, lines worth less than the best, and
// the boxes they lost against best play.
struct Verdicts {
    long judged = 0;
    long errors = 0;
    long lost = 0;
};
// Positions with safe lines left, and with none left, without and with junctions (boxes with
// three or four free sides); and positions with no safe line left that the solver could not
// value within its budget.
Verdicts withSafeLines, plainChains, atJunctions;
long unsolvedEndgames = 0;

// Matches against the player `solver`, by where the computer stood at the first position the
// solver played exactly (its score minus the solver's from there on with best play on both
// sides: ahead, behind or level), and how many of each the computer won; and the matches where
// the solver played no position exactly. Whether the computer is losing before the solver
// plays exactly or after tells the middle game's weakness from the last safe lines'.
struct Standing {
    long matches = 0;
    long won = 0;
};
Standing aheadAtFirstExact, behindAtFirstExact, levelAtFirstExact, noneExact;
// The judge tries positions with safe lines left only with fewer than this many: at most
// SOLVER_TRY_SAFE_LINES, and fewer than in the latest position of the match it could not value.
int judgeFailedAt;

// The outside player: its process and the two ends of its pipes; pid 0 when none is running.
pid_t playerPid = 0;
int toPlayer = -1;
int fromPlayer = -1;
std::string pending; // what the player wrote beyond the last line read
bool tooLong;        // the player's latest answer was cut off for its length

// Move times of each side, in milliseconds.
struct Times {
    double total = 0;
    double worst = 0;
    double worstProcessor = 0; // the duel's own processor time, for the built-in players
    long moves = 0;
    void add(double ms, double processorMs) {
        total += ms;
        moves++;
        if (ms > worst) {
            worst = ms;
        }
        if (processorMs > worstProcessor) {
            worstProcessor = processorMs;
        }
    }
    double mean() const { return moves ? total / static_cast<double>(moves) : 0; }
};
Times humanTimes, computerTimes;

[[noreturn]] void fail(const std::string &why) {
    std::printf("duel: %s\n", why.c_str());
    std::fflush(stdout);
    std::exit(1);
}

bool parseNumber(const char *text, long long low, long long high, long long &out) {
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

void parseArguments(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (option == "--judge") {
            judging = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fputs(USAGE, stderr);
            fail("missing value for " + option);
        }
        const char *value = argv[++i];
        long long number = 0;
        if (option == "--computer") {
            if (std::strcmp(value, "classic") != 0 && std::strcmp(value, "strong") != 0) {
                fail(std::string("unknown computer: ") + value);
            }
            strongComputer = std::strcmp(value, "strong") == 0;
        } else if (option == "--human") {
            humanSide = value;
            const bool builtIn = humanSide == "classic" || humanSide == "strong" ||
                                 humanSide == "beginner" || humanSide == "expert" ||
                                 humanSide == "solver";
            if (!builtIn && (humanSide.rfind("cmd:", 0) != 0 || humanSide.size() == 4)) {
                fail(std::string("unknown human side: ") + value);
            }
        } else if (option == "--size") {
            if (!parseNumber(value, 8, 12, number) || number % 2 != 0) {
                fail(std::string("size must be 8, 10 or 12: ") + value);
            }
            size = static_cast<int>(number);
        } else if (option == "--matches") {
            if (!parseNumber(value, 1, 100000000, number)) {
                fail(std::string("matches must be a positive number: ") + value);
            }
            matches = static_cast<long>(number);
        } else if (option == "--seed") {
            if (!parseNumber(value, 0, 4294967295LL, number)) {
                fail(std::string("seed must be a number from 0 to 4294967295: ") + value);
            }
            seeded = true;
            seed = static_cast<unsigned>(number);
        } else if (option == "--answer-limit-ms") {
            if (!parseNumber(value, 1, 600000, number)) {
                fail(std::string("answer limit must be 1 to 600000 ms: ") + value);
            }
            answerLimitMs = static_cast<int>(number);
        } else {
            std::fputs(USAGE, stderr);
            fail("unknown option " + option);
        }
    }
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The processor time the duel itself has used, in milliseconds: a move's cost without the time
// other programs on the machine took meanwhile.
double processorMs() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool outsidePlayer() {
    return humanSide.rfind("cmd:", 0) == 0;
}

// Ends the outside player: its pipes closed, then given a moment to leave before it is killed.
void stopPlayer(bool kindly) {
    if (playerPid == 0) {
        return;
    }
    close(toPlayer);
    close(fromPlayer);
    toPlayer = fromPlayer = -1;
    pending.clear();
    int status = 0;
    if (kindly) {
        for (int i = 0; i < 100; i++) {
            if (waitpid(playerPid, &status, WNOHANG) == playerPid) {
                kill(-playerPid, SIGKILL); // anything it left behind
                playerPid = 0;
                return;
            }
            usleep(10000);
        }
    }
    kill(-playerPid, SIGKILL);
    waitpid(playerPid, &status, 0);
    playerPid = 0;
}

// Starts the outside player's command with /bin/sh, its standard input and output on pipes.
void startPlayer() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        fail(std::string("cannot make pipes for the player: ") + std::strerror(errno));
    }
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        fail(std::string("cannot start the player: ") + std::strerror(errno));
    }
    if (pid == 0) {
        setpgid(0, 0); // its own group, so that whatever it starts ends with it
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        signal(SIGPIPE, SIG_DFL);
        execl("/bin/sh", "sh", "-c", humanSide.c_str() + 4, static_cast<char *>(nullptr));
        _exit(127);
    }
    setpgid(pid, pid);
    close(in[0]);
    close(out[1]);
    fcntl(in[1], F_SETFD, FD_CLOEXEC);
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    playerPid = pid;
    toPlayer = in[1];
    fromPlayer = out[0];
    pending.clear();
}

// Writes one line to the player; false when it is gone.
bool tell(const std::string &message) {
    if (playerPid == 0) {
        return false;
    }
    const std::string line = message + "\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = write(toPlayer, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

enum Answer { ANSWER_LINE, ANSWER_GONE, ANSWER_LATE, ANSWER_TOO_LONG };
const size_t LONGEST_ANSWER = 200;

// Reads one line of the player's within the answer limit.
Answer readAnswer(std::string &line) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return line.size() > LONGEST_ANSWER ? ANSWER_TOO_LONG : ANSWER_LINE;
        }
        if (pending.size() > LONGEST_ANSWER) {
            return ANSWER_TOO_LONG;
        }
        const int left = answerLimitMs - static_cast<int>(msSince(start));
        if (left <= 0) {
            return ANSWER_LATE;
        }
        pollfd p = {fromPlayer, POLLIN, 0};
        const int ready = poll(&p, 1, left);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return ANSWER_LATE;
        }
        char buffer[256];
        const ssize_t n = read(fromPlayer, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return ANSWER_GONE;
        }
        pending.append(buffer, static_cast<size_t>(n));
    }
}

std::string lineText(int x, int y, int vertical) {
    return std::string(vertical ? "v " : "h ") + std::to_string(x) + " " + std::to_string(y);
}

// Parses "h X Y" or "v X Y" into a line on the board that is free; else says why not.
bool parseMove(const std::string &text, int &x, int &y, int &vertical, std::string &why) {
    char direction = 0;
    char extra = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%c %d %d%n %c", &direction, &x, &y, &consumed, &extra) != 3 ||
        (direction != 'h' && direction != 'v') ||
        text.find_first_not_of("hv0123456789 -") != std::string::npos) {
        why = "malformed answer: " + text.substr(0, 60);
        return false;
    }
    vertical = direction == 'v';
    const int m = boardMargin;
    const int last = boardLastDot();
    const bool onBoard =
        x >= m && y >= m && x <= last && y <= last && (vertical ? y < last : x < last);
    if (!onBoard) {
        why = "off the board: " + text;
        return false;
    }
    if (isDrawn(lineOwner(x, y, vertical))) {
        why = "already drawn: " + text;
        return false;
    }
    return true;
}

// One move of the human's side: false when the side has lost the match by it (`why` says how).
bool humanMove(bool &claimed, std::string &why) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = processorMs();
    if (humanSide == "classic") {
        claimed = classicPlaysHuman();
    } else if (humanSide == "strong") {
        claimed = strongPlaysHuman();
    } else if (humanSide == "beginner") {
        claimed = beginnerPlaysHuman();
    } else if (humanSide == "expert") {
        claimed = expertPlaysHuman();
    } else if (humanSide == "solver") {
        claimed = solverPlaysHuman();
    } else {
        if (!tell("move")) {
            why = "the player has exited";
            return false;
        }
        std::string answer;
        switch (readAnswer(answer)) {
        case ANSWER_GONE:
            why = "the player has exited";
            return false;
        case ANSWER_LATE:
            why = "no answer within " + std::to_string(answerLimitMs) + " ms";
            return false;
        case ANSWER_TOO_LONG:
            why = "malformed answer: longer than " + std::to_string(LONGEST_ANSWER) + " characters";
            tooLong = true;
            return false;
        case ANSWER_LINE:
            break;
        }
        int x, y, vertical;
        if (!parseMove(answer, x, y, vertical, why)) {
            return false;
        }
        claimed = drawLine(x, y, vertical, OWNER_HUMAN);
    }
    humanTimes.add(msSince(start), outsidePlayer() ? 0 : processorMs() - processorStart);
    return true;
}

// Plays one match; the final scores are in humanScore and computerScore.
void playMatch(long number) {
    boardSize = size;
    boardMargin = (12 - size) / 2;
    resetBoard();
    matchRunning = 1;
    judgeFailedAt = SOLVER_TRY_SAFE_LINES + 1;
    solverRecord.exactSeen = false;
    const int boxes = size * size;
    bool humanTurn = true;
    tooLong = false;
    std::string why;
    bool lost = false;
    if (outsidePlayer()) {
        if (playerPid == 0) {
            startPlayer();
        }
        if (!tell("match " + std::to_string(size))) {
            why = "the player has exited";
            lost = true;
        }
    }
    while (!lost && humanScore + computerScore < boxes) {
        if (humanTurn) {
            bool claimed = false;
            if (!humanMove(claimed, why)) {
                lost = true;
                break;
            }
            humanTurn = claimed;
        } else {
            // The judge values the position before the computer's line and the line after it,
            // outside the computer's time.
            int best = 0;
            const int safe = judging ? safeLinesLeft() : 0;
            const bool tried = judging && (safe == 0 || safe < judgeFailedAt);
            const bool solved = tried && solverSolve(SOLVER_MOVE_BUDGET, best);
            if (tried && !solved && safe > 0) {
                judgeFailedAt = safe;
            }
            const int junctions = solved ? solverJunctions() : 0;
            if (judging && safe == 0 && !solved) {
                unsolvedEndgames++;
            }
            const auto start = std::chrono::steady_clock::now();
            const double processorStart = processorMs();
            const int result = opponentMove();
            computerTimes.add(msSince(start), processorMs() - processorStart);
            int value = 0;
            if (solved &&
                solverLineValue({lastCpuX, lastCpuY, lastCpuVertical}, SOLVER_MOVE_BUDGET, value)) {
                Verdicts &kind = safe > 0        ? withSafeLines
                                 : junctions > 0 ? atJunctions
                                                 : plainChains;
                kind.judged++;
                kind.errors += value < best;
                kind.lost += (best - value) / 2; // each box lost counts twice in the difference
            } else if (solved && safe == 0) {
                unsolvedEndgames++;
            }
            if (outsidePlayer()) {
                tell("line " + lineText(lastCpuX, lastCpuY, lastCpuVertical));
            }
            humanTurn = result == 1;
        }
    }
    if (lost) {
        // The side that broke the rules or left loses every box of the match.
        humanScore = 0;
        computerScore = boxes;
        std::printf("error %s\n", why.c_str());
        if (why == "the player has exited" || why.rfind("no answer", 0) == 0) {
            stopPlayer(false);
        } else {
            tell("error " + why);
            if (tooLong) {
                // The rest of its answer cannot be told from the next one: it starts again.
                stopPlayer(false);
            }
        }
    }
    if (humanSide == "solver") {
        const int margin = solverRecord.exactMargin;
        Standing &standing = !solverRecord.exactSeen ? noneExact
                             : margin > 0            ? aheadAtFirstExact
                             : margin < 0            ? behindAtFirstExact
                                                     : levelAtFirstExact;
        standing.matches++;
        standing.won += computerScore > humanScore;
    }
    std::printf("match %ld: human %d computer %d\n", number, humanScore, computerScore);
    std::fflush(stdout);
    if (outsidePlayer()) {
        tell("end " + std::to_string(humanScore) + " " + std::to_string(computerScore));
    }
}

} // namespace

int main(int argc, char **argv) {
    parseArguments(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fail(std::string("cannot start SDL: ") + SDL_GetError());
    }
    screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, SCREEN_BPP, SDL_SWSURFACE);
    if (screen == nullptr) {
        fail(std::string("cannot set SDL's dummy video mode: ") + SDL_GetError());
    }
    if (const char *problem = loadAssets()) {
        fail(std::string("cannot load the pictures: ") + problem);
    }
    if (seeded) {
        std::srand(seed);
    }
    resetOpponent();
    solverReset();
    strongOpponent = strongComputer ? 1 : 0;
    long wins = 0, losses = 0, ties = 0, margin = 0;
    for (long k = 1; k <= matches; k++) {
        playMatch(k);
        wins += computerScore > humanScore;
        losses += computerScore < humanScore;
        ties += computerScore == humanScore;
        margin += computerScore - humanScore;
    }
    if (outsidePlayer()) {
        tell("quit");
        stopPlayer(true);
    }
    if (judging) {
        const Verdicts all = {withSafeLines.judged + plainChains.judged + atJunctions.judged,
                              withSafeLines.errors + plainChains.errors + atJunctions.errors,
                              withSafeLines.lost + plainChains.lost + atJunctions.lost};
        std::printf("judge: computer lines judged %ld, errors %ld, boxes lost %ld; no safe line "
                    "left, without junctions: judged %ld, errors %ld, boxes lost %ld; with "
                    "junctions: judged %ld, errors %ld, boxes lost %ld; safe lines left: judged "
                    "%ld, errors %ld, boxes lost %ld; endgame positions unsolved %ld\n",
                    all.judged, all.errors, all.lost, plainChains.judged, plainChains.errors,
                    plainChains.lost, atJunctions.judged, atJunctions.errors, atJunctions.lost,
                    withSafeLines.judged, withSafeLines.errors, withSafeLines.lost,
                    unsolvedEndgames);
    }
    if (humanSide == "solver") {
        std::printf("solver: endgames from their first position played exactly %ld of %ld",
                    solverRecord.firstSolved, solverRecord.firstEndgames);
        for (int safe = 0; safe <= SOLVER_TRY_SAFE_LINES; safe++) {
            std::printf("; %d safe lines left: %ld of %ld", safe, solverRecord.solved[safe],
                        solverRecord.tried[safe]);
        }
        std::printf("\n");
        std::printf("first exact position: computer ahead in %ld matches, won %ld; behind in %ld, "
                    "won %ld; level in %ld, won %ld; none in %ld, won %ld\n",
                    aheadAtFirstExact.matches, aheadAtFirstExact.won, behindAtFirstExact.matches,
                    behindAtFirstExact.won, levelAtFirstExact.matches, levelAtFirstExact.won,
                    noneExact.matches, noneExact.won);
    }
    std::printf("summary: matches %ld, computer wins %ld, losses %ld, ties %ld, mean margin %.2f "
                "(computer minus human), human moves mean %.3f ms worst %.3f ms (processor %.3f "
                "ms), computer moves mean %.3f ms worst %.3f ms (processor %.3f ms)\n",
                matches, wins, losses, ties, static_cast<double>(margin) / matches,
                humanTimes.mean(), humanTimes.worst, humanTimes.worstProcessor,
                computerTimes.mean(), computerTimes.worst, computerTimes.worstProcessor);
    freeAssets();
    SDL_Quit();
    return 0;
}
