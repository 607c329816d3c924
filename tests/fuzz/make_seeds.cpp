// Writes the fuzzer's seed inputs that are too long to write by hand: whole matches played to
// their result by a careful player, then REBOOT. The computer draws from the same unseeded
// sequence whenever the bytes are replayed, so the recorded commands replay the same match.
// Usage: fuzz_make_seeds FOLDER
#include "board_fixtures.h"
#include "frame_checks.h"
#include "fuzz_commands.h"
#include "harness.h"
#include "test_platform.h"

#include "match/match.h"
#include "match/tally.h"
#include "shell/lifecycle.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The most sides drawn of the boxes of the board beside a line.
int mostSidesBeside(int x, int y, int vertical) {
    int most = 0;
    if (boxOnBoard(x, y)) {
        most = sidesDrawn(x, y);
    }
    const int nearX = vertical ? x - 1 : x;
    const int nearY = vertical ? y : y - 1;
    if (boxOnBoard(nearX, nearY)) {
        most = std::max(most, sidesDrawn(nearX, nearY));
    }
    return most;
}

// The fourth side of a box, else a line that gives no box its third side, else any free line.
Line chooseLine() {
    Line best = {-1, -1, -1};
    int bestRank = 4;
    for (int y = 0; y <= LATTICE_LAST; y++) {
        for (int x = 0; x <= LATTICE_LAST; x++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (!lineOnBoard(x, y, vertical) || lineOwner(x, y, vertical) != OWNER_NONE) {
                    continue;
                }
                const int most = mostSidesBeside(x, y, vertical);
                const int rank = most == 3 ? 0 : most < 2 ? 1 : 2;
                if (rank < bestRank) {
                    best = {x, y, vertical};
                    bestRank = rank;
                }
            }
        }
    }
    return best;
}

// What to hold next to get on with drawing `line` from the cursor's dot.
Held heldToward(const Line &line, int cx, int cy) {
    if (cx > line.x) {
        return LEFT;
    }
    if (cx < line.x) {
        return RIGHT;
    }
    if (cy > line.y) {
        return UP;
    }
    if (cy < line.y) {
        return DOWN;
    }
    return ACTION | (line.vertical ? DOWN : RIGHT);
}

// Plays the whole program: `menuPlan` are the buttons held at the title's steps, one match
// entry chosen at a time; a match is played to its result. Returns the commands, after the
// first byte (start clock), that did it.
std::vector<uint8_t> record(uint8_t startByte, std::deque<Held> menuPlan) {
    resetGameState();
    FrameChecker checker;
    std::vector<uint8_t> bytes = {startByte};
    int human = -1;
    int computer = -1;
    setTestClock(startByte & 1 ? 0xFFFFFFFFu - (startByte >> 1) * 97u : (startByte >> 1) * 97u);
    setFrameHook([&](unsigned) {
        const std::string why = checker.check();
        if (!why.empty()) {
            std::fprintf(stderr, "broken rule while recording: %s\n", why.c_str());
            std::exit(1);
        }
        Held held = 0;
        if (checker.kind() == ScreenKind::Result) {
            human = humanScore;
            computer = computerScore;
        }
        if (checker.kind() == ScreenKind::Title) {
            if (!menuPlan.empty()) {
                held = menuPlan.front();
                menuPlan.pop_front();
            }
        } else if (checker.kind() == ScreenKind::Match) {
            const Line line = chooseLine();
            held = heldToward(line, checker.cursorX(), checker.cursorY());
        }
        const uint8_t command[2] = {CMD_HOLD, static_cast<uint8_t>(held)};
        bytes.insert(bytes.end(), command, command + 2);
        Bytes view = {command, 2, 0};
        runCommand(view);
        checker.clockMoved();
    });
    runProgram();
    setFrameHook(nullptr);
    std::printf("result %d-%d, %zu bytes\n", human, computer, bytes.size());
    return bytes;
}

void save(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string folder = argv[1];
    // SMALL, a whole match, then REBOOT (Up from SMALL, then the action button).
    save(folder + "/small-match", record(0, {ACTION, 0, UP, ACTION}));
    // NORMAL played across the wrap of the clock, then REBOOT.
    save(folder + "/normal-match-wrap", record(41, {DOWN, ACTION, 0, UP, ACTION}));
    // LARGE, then REBOOT.
    save(folder + "/large-match", record(6, {DOWN, DOWN, ACTION, 0, UP, ACTION}));
    return 0;
}
