// Writes the fuzzer's seed inputs that are too long to write by hand: whole matches played to
// their result by the tests' scripted player, then REBOOT. The computer draws from the same
// unseeded sequence whenever the bytes are replayed, so the recorded commands replay the same
// match. Usage: fuzz_make_seeds FOLDER
#include "board_fixtures.h"
#include "frame_checks.h"
#include "fuzz_commands.h"
#include "harness.h"
#include "scripted_human.h"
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
