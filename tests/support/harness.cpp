// Test support for the game's tests.
#include "harness.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/tally.h"
#include "shell/input.h"
#include "shell/lifecycle.h"

#include <cstdlib>
#include <ostream>
#include <sys/stat.h>

#ifndef QUADRILLE_TEST_OUTPUT
#define QUADRILLE_TEST_OUTPUT "."
#endif

void resetGameStateKeepingScreen() {
    resetTestPlatform();
    resetInputState();
    resetBoardState();
    resetTallyState();
    resetMatchState();
    resetComputerState();
    resetOpponent();
}

void resetGameState() {
    resetGameStateKeepingScreen();
    resetShellState();
    resetPictureFiles();
}

void startScreen() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, SCREEN_BPP, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    const char *failed = loadAssets();
    ASSERT_EQ(failed, nullptr) << failed;
}

void stopScreen() {
    freeAssets();
    SDL_Quit();
    screen = nullptr;
}

void ScreenTest::SetUp() {
    resetGameState();
    startScreen();
}

void ScreenTest::TearDown() {
    stopScreen();
}

void pushKey(SDLKey key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void pushButton(Uint8 button, bool down, Uint8 joystick) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.which = joystick;
    event.jbutton.button = button;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void pushIgnoredEvents() {
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 100;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.axis = 0;
    event.jaxis.value = -32000;
    SDL_PushEvent(&event);
}

std::ostream &operator<<(std::ostream &out, const Rgb &c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Uint16 pixelAt(SDL_Surface *surface, int x, int y) {
    const Uint8 *row = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const Uint16 *>(row)[x];
}

Rgb rgbAt(SDL_Surface *surface, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(pixelAt(surface, x, y), surface->format, &r, &g, &b);
    return {r, g, b};
}

Rgb screenRgb(int x, int y) {
    return rgbAt(screen, x, y);
}

Uint16 displayValue(Uint8 r, Uint8 g, Uint8 b) {
    return static_cast<Uint16>(SDL_MapRGB(screen->format, r, g, b));
}

namespace {

::testing::AssertionResult compareRect(SDL_Surface *sheet, const SDL_Rect &region, int x, int y,
                                       SDL_Surface *under, bool keyed) {
    int wrong = 0;
    std::string first;
    for (int dy = 0; dy < region.h; dy++) {
        for (int dx = 0; dx < region.w; dx++) {
            const Uint16 source = pixelAt(sheet, region.x + dx, region.y + dy);
            Uint16 expected = source;
            if (keyed && (sheet->flags & SDL_SRCCOLORKEY) && source == sheet->format->colorkey) {
                if (under == nullptr) {
                    continue;
                }
                expected = pixelAt(under, x + dx, y + dy);
            }
            const Uint16 actual = pixelAt(screen, x + dx, y + dy);
            if (actual != expected) {
                if (wrong++ == 0) {
                    first = "first at screen (" + std::to_string(x + dx) + ", " +
                            std::to_string(y + dy) + "): " + std::to_string(actual) +
                            " instead of " + std::to_string(expected);
                }
            }
        }
    }
    if (wrong == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << wrong << " pixels differ in the " << region.w << "x" << region.h << " area at (" << x
           << ", " << y << "), " << first;
}

} // namespace

::testing::AssertionResult screenShows(SDL_Surface *sheet, const SDL_Rect &region, int x, int y) {
    return compareRect(sheet, region, x, y, nullptr, true);
}

::testing::AssertionResult screenShowsOver(SDL_Surface *sheet, const SDL_Rect &region, int x, int y,
                                           SDL_Surface *under) {
    return compareRect(sheet, region, x, y, under, true);
}

::testing::AssertionResult screenMatches(SDL_Surface *image, const SDL_Rect &rect) {
    return compareRect(image, rect, rect.x, rect.y, nullptr, false);
}

SDL_Surface *copyScreen() {
    SDL_Surface *copy = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    return copy;
}

::testing::AssertionResult screenMatchesCopy(SDL_Surface *copy, const SDL_Rect &rect) {
    return compareRect(copy, rect, rect.x, rect.y, nullptr, false);
}

std::string saveSurface(SDL_Surface *surface, const std::string &name) {
    mkdir(QUADRILLE_TEST_OUTPUT, 0755);
    const std::string path = std::string(QUADRILLE_TEST_OUTPUT) + "/" + name + ".bmp";
    SDL_SaveBMP(surface, path.c_str());
    return path;
}

std::string saveScreen(const std::string &name) {
    return saveSurface(screen, name);
}
