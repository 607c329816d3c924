// Test support: SDL on its dummy driver with the game's screen, pushed input events, reading
// the screen back, and resetting every module between tests.
#pragma once

#include "SDL.h"
#include "test_platform.h"

#include <gtest/gtest.h>
#include <string>

// Every module's state, and the test platform, back to program start.
void resetGameState();
// Everything but the screen and the pictures back to program start, for the next case of a
// table: resetGameState without the shell's state (which holds the screen) and the picture files.
void resetGameStateKeepingScreen();

// SDL on the dummy driver, the 320 x 240 x 16 screen in `screen`, and the pictures loaded.
void startScreen();
// Frees the pictures and shuts SDL down.
void stopScreen();

// Base of tests that draw: a fresh game state and screen for each test.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Queues one event as the player's devices would.
void pushKey(SDLKey key, bool down);
void pushButton(Uint8 button, bool down, Uint8 joystick = 0);
// A few events of kinds the game must ignore: a close request, mouse motion and a button,
// joystick axis motion.
void pushIgnoredEvents();

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream &operator<<(std::ostream &out, const Rgb &c);

// One pixel of a 16-bit surface, raw and as (r, g, b) widened back to 8 bits.
Uint16 pixelAt(SDL_Surface *surface, int x, int y);
Rgb rgbAt(SDL_Surface *surface, int x, int y);
Rgb screenRgb(int x, int y);
// The 16-bit value a colour converts to in the display format.
Uint16 displayValue(Uint8 r, Uint8 g, Uint8 b);

// Whether the screen at (x, y) shows `region` of `sheet` as a colour-keyed blit leaves it:
// every pixel of the region that is not the sheet's key colour must be on the screen.
::testing::AssertionResult screenShows(SDL_Surface *sheet, const SDL_Rect &region, int x, int y);
// Whether the screen shows `region` with the keyed pixels showing `under` (a picture of the
// whole screen, usually boardImage): the whole rectangle, nothing left of what was there before.
::testing::AssertionResult screenShowsOver(SDL_Surface *sheet, const SDL_Rect &region, int x, int y,
                                           SDL_Surface *under);
// Whether a rectangle of the screen is identical to the same rectangle of `image`.
::testing::AssertionResult screenMatches(SDL_Surface *image, const SDL_Rect &rect);

// A copy of the screen, and whether a rectangle of it still equals the screen.
SDL_Surface *copyScreen();
::testing::AssertionResult screenMatchesCopy(SDL_Surface *copy, const SDL_Rect &rect);

// Writes the screen (or a surface) as a BMP into the build folder's test-output directory and
// returns its path.
std::string saveScreen(const std::string &name);
std::string saveSurface(SDL_Surface *surface, const std::string &name);
