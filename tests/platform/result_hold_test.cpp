// Taps during the result's hold, on the desktop's own platform (sdl_platform.cpp, as with
// QUADRILLE_DESKTOP=1, on SDL's dummy driver) and the game's real loops: a match that the
// computer's last line ends, five seconds of banner, then the title. The keyboard is played as
// SDL plays it, each event through the platform's event filter and queued only when the filter
// lets it; the player's keys come at the platform's clock reads (through a stand-in for
// SDL_GetTicks, linked with --wrap, which also runs the clock ten times as fast, so the hold lasts
// half a second).
#include "assets/assets.h"
#include "match/board.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/tally.h"
#include "platform/key_taps.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/lifecycle.h"
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the player does at each clock read; none when empty.
std::function<void(Uint32 now)> atClockRead;

} // namespace

extern "C" Uint32 __real_SDL_GetTicks();
extern "C" Uint32 __wrap_SDL_GetTicks() {
    const Uint32 now = __real_SDL_GetTicks() * 10;
    if (atClockRead) {
        atClockRead(now);
    }
    return now;
}

namespace {

// A key of the keyboard going down or up, as SDL hands it to the filter and queues it.
void keyboard(SDLKey sym, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    const SDL_EventFilter filter = SDL_GetEventFilter();
    if (filter == nullptr || filter(&event) != 0) {
        SDL_PushEvent(&event);
    }
}

// Every line of the 8 x 8 board drawn but three: the line right of the cursor's first dot (7, 7),
// which the player draws and which claims nothing, and the lines above and below it, with which
// the computer takes the last four boxes of the match.
void lastThreeLines() {
    boardSize = 8;
    boardMargin = 2;
    resetBoard();
    const int last = boardLastDot();
    for (int x = boardMargin; x <= last; x++) {
        for (int y = boardMargin; y <= last; y++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                const bool onBoard = vertical ? y < last : x < last;
                const bool kept = !vertical && x == 7 && (y == 6 || y == 7 || y == 8);
                if (onBoard && !kept) {
                    drawLine(x, y, vertical, OWNER_HUMAN);
                }
            }
        }
    }
}

TEST(ResultHoldTest, TapsDuringTheHoldDoNothingAtTheTitle) {
    // The keys the player taps while the banner is held, one after another.
    const std::vector<std::vector<SDLKey>> rows = {
        {SDLK_SPACE},
        {SDLK_DOWN},
        {SDLK_DOWN, SDLK_SPACE},
        {SDLK_SPACE, SDLK_SPACE, SDLK_UP},
    };
    setenv("QUADRILLE_DESKTOP", "1", 1); // read at the platform's first clock read
    lastInputTick = sysTicks();          // as the start-up does, before the window
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, SCREEN_BPP, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    sysOpenJoystick(0);
    ASSERT_EQ(loadAssets(), nullptr);
    ASSERT_NE(SDL_GetEventFilter(), nullptr) << "the desktop's platform set no event filter";

    for (const std::vector<SDLKey> &taps : rows) {
        std::string named;
        for (SDLKey key : taps) {
            named += std::string(named.empty() ? "" : ", ") + SDL_GetKeyName(key);
        }
        SCOPED_TRACE("tapped during the hold: " + named);
        resetOpponent();
        lastThreeLines();
        // The player draws the line right of the cursor at once, Space and Right held, lets them
        // go during the hold, then taps. A read of the hold is one that finds every box owned.
        keyboard(SDLK_SPACE, true);
        keyboard(SDLK_RIGHT, true);
        int holdReads = 0;
        bool tapped = false;
        atClockRead = [&](Uint32) {
            if (humanScore + computerScore < boardSize * boardSize || tapped) {
                return;
            }
            holdReads++;
            if (holdReads == 10) {
                keyboard(SDLK_SPACE, false);
                keyboard(SDLK_RIGHT, false);
            } else if (holdReads == 11) {
                for (SDLKey key : taps) {
                    keyboard(key, true);
                    keyboard(key, false);
                }
                tapped = true;
            }
        };
        runMatch();
        atClockRead = nullptr;
        ASSERT_TRUE(tapped) << "the match did not end in a hold";
        ASSERT_EQ(computerScore, 4) << "the computer did not draw the last lines";

        // At the title the player presses Space once the menu has had half a second of steps.
        Uint32 menuStart = 0;
        bool confirmed = false;
        atClockRead = [&](Uint32 now) {
            if (menuStart == 0) {
                menuStart = now;
            }
            if (!confirmed && now - menuStart > 500) {
                keyboard(SDLK_SPACE, true);
                confirmed = true;
            }
            if (now - menuStart > 100000) {
                throw std::runtime_error("the title menu took no confirmation");
            }
        };
        const int entry = runMenu();
        atClockRead = nullptr;
        EXPECT_TRUE(confirmed) << "a match started from the title on a tap made during the hold";
        EXPECT_EQ(entry, 0) << "a tap made during the hold moved the marker";
        keyboard(SDLK_SPACE, false);
        pollInput();
    }
    freeAssets();
    SDL_Quit();
}

} // namespace
