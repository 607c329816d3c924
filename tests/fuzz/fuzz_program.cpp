// The whole program driven by arbitrary bytes: each frame the bytes say which keys and buttons
// go down or up, which events the game must ignore arrive, and how far the clock moves on, and
// every frame is checked against the rules the game keeps. A broken rule aborts with its name.
// Built as a libFuzzer target with clang, and with a small main that replays saved inputs.
#include "frame_checks.h"
#include "fuzz_commands.h"
#include "harness.h"
#include "test_platform.h"

#include "assets/assets.h"
#include "match/tally.h"
#include "shell/lifecycle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

[[noreturn]] void broken(const std::string &why) {
    std::fprintf(stderr, "quadrille fuzz: broken rule: %s\n", why.c_str());
    std::fflush(stderr);
    std::abort();
}

FrameChecker *checker;
// Set from QUADRILLE_FUZZ_TRACE: say how each input ended (for making and checking seeds).
bool trace;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Each input starts the program afresh, screen and pictures included: keep the freed memory
    // for the next rather than handing it back and faulting it in again.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    checker = new FrameChecker();
    trace = getenv("QUADRILLE_FUZZ_TRACE") != nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (checker == nullptr) {
        LLVMFuzzerInitialize(nullptr, nullptr);
    }
    resetGameState();
    checker->reset();
    Bytes bytes = {data, size, 0};
    // The first byte sets the clock at start-up: near 0, or just below the counter's wrap.
    if (size > 0) {
        const uint8_t start = bytes.next();
        setTestClock(start & 1 ? 0xFFFFFFFFu - (start >> 1) * 97u : (start >> 1) * 97u);
    }
    // At each frame: the rules checked, then the next command. When the bytes run out the
    // frame gets none, and the run ends at the next frame unless the program ends first.
    bool spent = false;
    setFrameHook([&bytes, &spent](unsigned) {
        const std::string why = checker->check();
        if (!why.empty()) {
            broken(why);
        }
        if (spent) {
            throw InputSpent();
        }
        try {
            runCommand(bytes);
        } catch (const InputSpent &) {
            spent = true;
        }
        checker->clockMoved();
    });
    bool left = false;
    try {
        const int status = runProgram();
        if (status != 0) {
            broken("the program could not start");
        }
        left = true;
    } catch (const InputSpent &) {
        // The bytes ran out in the middle of the program: leave it as the shutdown would.
        freeAssets();
        SDL_Quit();
    } catch (const RunawayLoop &loop) {
        broken(loop.what());
    }
    if (left) {
        // The program ended by the title's last entry, and shut down before the launcher.
        if (checker->kind() != ScreenKind::Title || checker->menuEntry() != 3) {
            broken("the program ended without REBOOT chosen on the title");
        }
        if (launchRecord().count != 1 || SDL_WasInit(SDL_INIT_EVERYTHING) != 0 ||
            boardImage != nullptr) {
            broken("the program ended without shutting down and starting the launcher once");
        }
    }
    if (trace) {
        std::printf("%s after %u frames, the last a %s frame; scores %d-%d\n",
                    left ? "left by REBOOT" : "bytes spent", checker->frames(),
                    screenKindName(checker->kind()), humanScore, computerScore);
    }
    setFrameHook(nullptr);
    resetGameState();
    return 0;
}
