// The pictures of the README, taken from a real run of the program on the tests' platform: the
// title menu with NORMAL marked, a match on the 10 x 10 board half played by the scripted human
// against the computer, and the result banner on the last frame of that match. The frames are
// saved as readme-title, readme-match and readme-result in the test output, where
// tools/docs-pictures.sh picks them up.
#include "board_fixtures.h"
#include "harness.h"
#include "scripted_human.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "shell/input.h"
#include "shell/lifecycle.h"
#include "shell/menu.h"

#include <cstdlib>
#include <deque>

namespace {

// Whether the menu marker is drawn around entry `entry`.
bool markerShown(int entry) {
    return screenShows(spriteSheet, SPR_MENU_BAR, MENU_MARKER_X,
                       MENU_MARKER_Y + MENU_ENTRY_PITCH * entry);
}

// The whole program, one frame at a time: what the player does on the title menus and in the
// match, and which frames are kept.
class ReadmePictures {
  public:
    int run() {
        setFrameHook([this](unsigned) { atFrame(); });
        const int status = runProgram();
        setFrameHook(nullptr);
        return status;
    }

    bool titleSaved = false;
    bool matchSaved = false;
    bool resultSaved = false;
    int resultHuman = -1, resultComputer = -1;
    bool bannerShown = false;

  private:
    // On a title menu: each press is held until the menu has taken a step with it, then let go.
    // A null entry in the queue stands for "keep the frame once NORMAL is marked".
    void onMenu() {
        if (pressing) {
            if (lastInputTick == pressTick) {
                return;
            }
            holdButtons(0);
            pressing = false;
            human = Human();
            human.seenTick = lastInputTick;
            return;
        }
        if (presses.empty()) {
            return;
        }
        if (presses.front() == 0) {
            if (!markerShown(1)) {
                return;
            }
            saveScreen("readme-title");
            titleSaved = true;
            presses.pop_front();
        }
        holdButtons(presses.front());
        presses.pop_front();
        pressTick = lastInputTick;
        pressing = true;
    }

    void onMatch() {
        // Past half of the 220 lines, with boxes of both colours and grey ones still free.
        if (!matchSaved && linesDrawn() >= 120 && humanScore >= 1 && computerScore >= 1) {
            saveScreen("readme-match");
            matchSaved = true;
        }
        if (humanScore + computerScore == boardSize * boardSize) {
            // The tally has just drawn the banner; it now holds it for five seconds.
            resultHuman = humanScore;
            resultComputer = computerScore;
            const SDL_Rect &banner = humanScore > computerScore   ? BANNER_WON
                                     : computerScore > humanScore ? BANNER_LOST
                                                                  : BANNER_TIE;
            bannerShown = screenShows(resultSheet, banner, 120, 79);
            saveScreen("readme-result");
            resultSaved = true;
            holdButtons(0);
            // Back on the title menu: up once to REBOOT, then choose it.
            presses = {UP, ACTION};
            return;
        }
        humanAtFrame(human);
    }

    void atFrame() {
        if (matchRunning == 1 && !resultSaved) {
            onMatch();
        } else {
            onMenu();
        }
    }

    // First menu: down to NORMAL, keep the frame, choose it.
    std::deque<Held> presses = {DOWN, 0, ACTION};
    bool pressing = false;
    Uint32 pressTick = 0;
    Human human;
};

class ReadmePicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Every pass one input step, as for a player holding a button.
        setClockStepPerFrame(100);
        setTestClock(5000);
        setFrameLimit(40000);
    }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(ReadmePicturesTest, TitleMatchAndResultFromOneRun) {
    ReadmePictures pictures;
    EXPECT_EQ(pictures.run(), 0);
    EXPECT_TRUE(pictures.titleSaved) << "NORMAL was never marked";
    EXPECT_TRUE(pictures.matchSaved) << "the match never reached the middle";
    ASSERT_TRUE(pictures.resultSaved) << "the match never ended";
    EXPECT_EQ(pictures.resultHuman + pictures.resultComputer, 100);
    EXPECT_TRUE(pictures.bannerShown)
        << "human " << pictures.resultHuman << ", computer " << pictures.resultComputer;
    EXPECT_EQ(launchRecord().count, 1) << "REBOOT left the program";
}

} // namespace
