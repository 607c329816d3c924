// The whole program on the tests' platform: start-up, menus and matches in turn, the shutdown
// that starts the console's launcher, and the two ways the game can fail to start.
#include "board_fixtures.h"
#include "harness.h"
#include "line_log.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/strong_computer.h"
#include "match/tally.h"
#include "shell/input.h"
#include "shell/lifecycle.h"

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// One thing the player does: keys pressed, held for one input step (or until a match ends),
// then the keys in `release` let go.
struct Press {
    std::vector<SDLKey> down;
    std::vector<SDLKey> release;
};

Press tap(std::vector<SDLKey> keys) {
    return {keys, keys};
}

// What the screen and the board were when a match's first frame was presented.
struct MatchStart {
    int size, margin, linesDrawn, human, computer;
    bool zerosShown;
};

// The frame of a match's first input step: how long after the menu's last step it came, the
// lines then on the board, whether the line left of the starting dot is the human's, the mark.
struct FirstStep {
    Uint32 sinceMenuStep;
    int linesDrawn;
    bool leftLineHuman;
    int markX, markY;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setClockStepPerFrame(20);
        setTestClock(5000);
        setFrameLimit(20000);
    }
    void TearDown() override {
        SDL_Quit();
        unsetenv("DISPLAY");
    }

    // Runs the program with the player's presses, one after the other.
    int run(std::deque<Press> presses) {
        bool pressing = false;
        Uint32 stepMark = 0;
        int runningMark = 0;
        int wasRunning = 0;
        Uint32 menuStep = lastInputTick;
        lines.start();
        setFrameHook([&](unsigned) {
            lines.note();
            if (matchRunning == 1 && wasRunning == 0) {
                const SDL_Rect zero = digitCell(0);
                starts.push_back({boardSize, boardMargin, linesDrawn(), humanScore, computerScore,
                                  screenShows(resultSheet, zero, 270, 30) &&
                                      screenShows(resultSheet, zero, 270, 94)});
            }
            if (matchRunning == 0) {
                menuStep = lastInputTick;
            } else if (firstSteps.size() < starts.size() && lastInputTick != menuStep) {
                firstSteps.push_back({lastInputTick - menuStep, linesDrawn(),
                                      LineGrid[6][7].horizontal == OWNER_HUMAN, markX, markY});
            }
            wasRunning = matchRunning;
            ticksAtFrames.push_back(lastInputTick);
            pointerShown = SDL_ShowCursor(SDL_QUERY);
            mostLines = std::max(mostLines, linesDrawn());
            if (pressing) {
                if (lastInputTick == stepMark && !(runningMark == 1 && matchRunning == 0)) {
                    return;
                }
                for (SDLKey k : presses.front().release) {
                    pushKey(k, false);
                }
                presses.pop_front();
                pressing = false;
            }
            if (!presses.empty()) {
                for (SDLKey k : presses.front().down) {
                    pushKey(k, true);
                }
                stepMark = lastInputTick;
                runningMark = matchRunning;
                pressing = true;
            }
        });
        return runProgram();
    }

    std::vector<MatchStart> starts;
    std::vector<FirstStep> firstSteps;
    std::vector<Uint32> ticksAtFrames; // lastInputTick at every frame
    int mostLines = 0;
    int pointerShown = -1;
    LineLog lines; // every line drawn in the run, in order
};

TEST_F(LifecycleTest, RebootOnTheFirstMenuPlaysNoMatchAndStartsTheLauncher) {
    BoxGrid[3][3] = OWNER_HUMAN; // left over: the board is emptied before the menu
    EXPECT_EQ(run({tap({SDLK_UP}), tap({SDLK_SPACE})}), 0);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(boardSize, 0) << "no match was sized";
    EXPECT_EQ(pointerShown, SDL_DISABLE) << "the mouse pointer is hidden";
    EXPECT_EQ(BoxGrid[3][3], OWNER_NONE);
    EXPECT_EQ(boardImage, nullptr);
    EXPECT_EQ(menuImage, nullptr);
    EXPECT_EQ(spriteSheet, nullptr);
    EXPECT_EQ(resultSheet, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "SDL is shut down before the launcher";
    const LaunchRecord &launch = launchRecord();
    EXPECT_EQ(launch.count, 1);
    EXPECT_EQ(launch.dir, "/usr/gp2x");
    EXPECT_EQ(launch.path, "/usr/gp2x/gp2xmenu");
    EXPECT_EQ(launch.args, std::vector<std::string>{"/usr/gp2x/gp2xmenu"});
}

TEST_F(LifecycleTest, TheStartUpReadsTheClockBeforeSDLSoTheFirstMenuStepComesAtOnce) {
    // The clock reads from 5000 once SDL is up; before, it gives `before`. The first frame whose
    // lastInputTick comes from a menu step shows when the menu's first step was taken.
    struct Row {
        const char *what;
        Uint32 before;
        unsigned firstStepFrame;
    };
    const Row rows[] = {
        {"long before the menu's first pass: at once", 0x5EED1DEAu, 1},
        {"before the wrap: at once", 0xFFFFFF00u, 1},
        {"76 ms before: at once", 4924, 1},
        {"75 ms before: at the next pass", 4925, 2},
        {"the same reading: at the first pass 76 ms on", 5000, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        resetGameState();
        setClockStepPerFrame(20);
        setTestClock(5000);
        setClockBeforeVideo(row.before);
        ticksAtFrames.clear();
        EXPECT_EQ(run({tap({SDLK_UP}), tap({SDLK_SPACE})}), 0);
        EXPECT_EQ(clockReadsBeforeVideo(), 1u) << "the start-up's, before SDL_Init";
        unsigned first = 0;
        for (unsigned i = 0; i < ticksAtFrames.size() && first == 0; i++) {
            first = ticksAtFrames[i] > 5000 && ticksAtFrames[i] < 1000000 ? i + 1 : 0;
        }
        EXPECT_EQ(first, row.firstStepFrame);
        EXPECT_EQ(launchRecord().count, 1);
        SDL_Quit();
    }
}

TEST_F(LifecycleTest, ALargeMatchThenSmallStartsAnEmptyEightByEightBoard) {
    const int status = run({
        tap({SDLK_DOWN}), tap({SDLK_DOWN}), tap({SDLK_SPACE}), // LARGE
        tap({SDLK_SPACE, SDLK_RIGHT}), tap({SDLK_SPACE, SDLK_DOWN}), tap({SDLK_ESCAPE}),
        tap({SDLK_SPACE}),                                     // SMALL
        tap({SDLK_ESCAPE}), tap({SDLK_UP}), tap({SDLK_SPACE}), // REBOOT
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].size, 12);
    EXPECT_EQ(starts[0].margin, 0);
    EXPECT_GE(mostLines, 2) << "the first match had lines on it";
    EXPECT_EQ(starts[1].size, 8);
    EXPECT_EQ(starts[1].margin, 2);
    EXPECT_EQ(starts[1].linesDrawn, 0);
    EXPECT_EQ(starts[1].human, 0);
    EXPECT_EQ(starts[1].computer, 0);
    EXPECT_TRUE(starts[1].zerosShown);
    EXPECT_EQ(launchRecord().count, 1);
}

// The console's buttons are SDL joystick 0 and nothing else; opened once for the whole run,
// with the video mode already set and before the pictures load.
TEST_F(LifecycleTest, TheConsoleButtonsJoystickZeroAreOpenedOnceAtStartUp) {
    const int status = run({tap({SDLK_SPACE}), tap({SDLK_ESCAPE}), tap({SDLK_SPACE}),
                            tap({SDLK_ESCAPE}), tap({SDLK_UP}), tap({SDLK_SPACE})});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(starts.size(), 2u);
    const std::vector<JoystickOpen> &opens = joystickOpens();
    ASSERT_EQ(opens.size(), 1u) << "one open for the whole run, matches included";
    EXPECT_EQ(opens[0].index, 0);
    EXPECT_TRUE(opens[0].videoModeSet);
    EXPECT_FALSE(opens[0].picturesLoaded);
}

TEST_F(LifecycleTest, AButtonHeldAcrossTheEndOfAMatchCountsInTheNextMenu) {
    // Quit with Action held: the menu that follows confirms SMALL at its first step.
    const int status = run({
        tap({SDLK_SPACE}),
        {{SDLK_SPACE, SDLK_ESCAPE}, {SDLK_ESCAPE}},
        {{}, {SDLK_SPACE}},
        tap({SDLK_ESCAPE}),
        tap({SDLK_UP}),
        tap({SDLK_SPACE}),
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].size, 8);
}

TEST_F(LifecycleTest, AButtonHeldOnTheMenuCountsAtTheMatchsFirstStep) {
    // Action and Left held together: the menu confirms SMALL (Left means nothing there), and the
    // match's first step, 76 ms later at the earliest, draws the line left of the cursor.
    const int status = run({
        {{SDLK_SPACE, SDLK_LEFT}, {}},
        {{}, {SDLK_SPACE, SDLK_LEFT}},
        tap({SDLK_ESCAPE}),
        tap({SDLK_UP}),
        tap({SDLK_SPACE}),
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].size, 8);
    EXPECT_EQ(starts[0].linesDrawn, 0);
    ASSERT_EQ(firstSteps.size(), 1u);
    EXPECT_GE(firstSteps[0].sinceMenuStep, INPUT_STEP_MS);
    EXPECT_LT(firstSteps[0].sinceMenuStep, INPUT_STEP_MS + 25) << "the first pass that may";
    EXPECT_EQ(firstSteps[0].linesDrawn, 1);
    EXPECT_TRUE(firstSteps[0].leftLineHuman);
    EXPECT_EQ(firstSteps[0].markX, 6) << "the mark on the line's far end";
    EXPECT_EQ(firstSteps[0].markY, 7);
}

// The player's choice of computer is asked of the platform once, at start-up, and the match
// that follows is played by the computer chosen: its answer to the human's first line is the
// one that computer draws in the same position with the same random draws.
TEST_F(LifecycleTest, TheStartUpAsksOnceWhichComputerThePlayerChoseAndThatOnePlays) {
    struct Row {
        const char *choice;
        int strong;
        int (*chosen)();
    };
    const Row rows[] = {
        {"classic", 0, computerMove},
        {"strong", 1, strongComputerMove},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.choice);
        resetGameState();
        setClockStepPerFrame(20);
        setTestClock(5000);
        chooseStrongComputer(row.strong);
        const int status = run({tap({SDLK_SPACE}), tap({SDLK_SPACE, SDLK_RIGHT}),
                                tap({SDLK_ESCAPE}), tap({SDLK_UP}), tap({SDLK_SPACE})});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(strongComputerAsks(), 1u);
        EXPECT_EQ(strongOpponent, row.strong);
        const std::vector<DrawnLine> log = lines.lines;
        ASSERT_GE(log.size(), 2u) << "a human line and the computer's answer";
        EXPECT_EQ(log[0].owner, OWNER_HUMAN);
        EXPECT_EQ(log[1].owner, OWNER_COMPUTER);
        EXPECT_EQ(firstComputerLineNotDrawnBy(log, 8, row.chosen), -1)
            << "the computer's answer " << log[1].line << " is not the " << row.choice << " one's";
        SDL_Quit();
    }
}

// Whether GoogleTest can read back what the program writes on standard error: not on wasm under
// Node, where standard error is not a file descriptor that can be redirected.
#ifdef __EMSCRIPTEN__
const bool stderrCaptured = false;
#else
const bool stderrCaptured = true;
#endif

TEST_F(LifecycleTest, WithoutAVideoModeItSaysWhyInOneLineAndEndsWithStatusOne) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":4711", 1);
    ::testing::internal::CaptureStderr();
    const int status = runProgram();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    if (stderrCaptured) {
        EXPECT_NE(said.find("video mode"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.back(), '\n');
    }
    EXPECT_EQ(launchRecord().count, 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(presentedFrames(), 0u);
}

TEST_F(LifecycleTest, APictureThatDoesNotLoadIsNamedAndNothingIsLeftBehind) {
    const char *names[PICTURE_COUNT] = {"board background", "title background", "sprite sheet",
                                        "result sheet"};
    for (int broken = 0; broken < PICTURE_COUNT; broken++) {
        resetGameState();
        // Cut off in the middle of its pixel rows.
        pictureFiles[broken].length = pictureFiles[broken].length / 2;
        ::testing::internal::CaptureStderr();
        const int status = runProgram();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        if (stderrCaptured) {
            EXPECT_NE(said.find(names[broken]), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        EXPECT_EQ(boardImage, nullptr);
        EXPECT_EQ(menuImage, nullptr);
        EXPECT_EQ(spriteSheet, nullptr);
        EXPECT_EQ(resultSheet, nullptr);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
        EXPECT_EQ(launchRecord().count, 0);
        EXPECT_EQ(presentedFrames(), 0u);
    }
}

} // namespace
