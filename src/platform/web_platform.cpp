// The browser's platform: SDL's clock; frames copied to the page's canvas when they changed,
// one pass of the game's loops per display refresh; the page's keys, touch controls and
// gamepads fed into SDL's event queue; the C library's random sequence as the console draws it;
// the end of the game shown on the page; the computer chosen on the page. The JavaScript side is
// web/library.js; the page itself is web/page.js.
#include "platform/c_random.h"
#include "platform/platform.h"
#include "platform/shown_frame.h"
#include "shell/input.h"

#include <cstring>

extern "C" {
// Draws an RGB565 frame on the page's canvas.
void webShowFrame(const void *pixels, int width, int height, int pitch);
// Sleeps until the next display refresh (the page stays responsive meanwhile); `drawn` says
// whether a frame was drawn on the canvas since the last wait.
void webWaitFrame(int drawn);
// Tells the page how many input steps the game has taken; a tap on a touch button is kept
// down until one has seen it.
void webInputSteps(unsigned steps);
// The next key change the page has queued: the SDL key symbol, plus WEB_KEY_DOWN when it was
// pressed; -1 when there is none.
int webNextKey();
// Shows that the game has ended and offers to play again.
void webGameEnded();
// 1 when the player chose the strong computer with the page's Computer control, else 0.
int webStrongComputer();
}

namespace {

const int WEB_KEY_DOWN = 0x10000;
// Clock reads with no frame between them before the browser gets a turn: the loops read it
// twice a pass, a wait (the result's hold) reads it without end.
const unsigned READS_BEFORE_YIELD = 4;

unsigned readsSinceYield; // clock reads since the browser last had a turn
unsigned inputSteps;      // input steps the game has taken, as counted at each turn
Uint32 stepTickSeen;      // lastInputTick at the browser's latest turn

// Counts the game's input steps: each one sets lastInputTick, which the platform only reads.
void countInputSteps() {
    if (lastInputTick != stepTickSeen) {
        stepTickSeen = lastInputTick;
        ++inputSteps;
    }
}

// Hands the page's queued key changes to SDL, as a keyboard would.
void takePageKeys() {
    for (int key = webNextKey(); key >= 0; key = webNextKey()) {
        SDL_Event event;
        std::memset(&event, 0, sizeof event);
        const bool down = (key & WEB_KEY_DOWN) != 0;
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = static_cast<SDLKey>(key & 0xFFFF);
        SDL_PushEvent(&event);
    }
}

// Lets the browser run until the next display refresh, then takes what the page queued. The
// page hears of the game's input steps first, so that a tap it held until a step had seen it
// is let go in the same turn.
void yieldToBrowser(bool drawn) {
    webWaitFrame(drawn ? 1 : 0);
    readsSinceYield = 0;
    countInputSteps();
    webInputSteps(inputSteps);
    takePageKeys();
}

} // namespace

Uint32 sysTicks() {
    if (++readsSinceYield > READS_BEFORE_YIELD) {
        yieldToBrowser(false);
    }
    return SDL_GetTicks();
}

void sysPresent(SDL_Surface *surface) {
    SDL_Flip(surface);
    // The canvas takes the game's 16-bit screen only.
    const bool changed = surface->format->BytesPerPixel == 2 && shownFrameChanged(surface);
    if (changed) {
        webShowFrame(surface->pixels, surface->w, surface->h, surface->pitch);
    }
    yieldToBrowser(changed);
}

int sysRandom() {
    return cRandom();
}

int sysStrongComputer() {
    return webStrongComputer();
}

void sysOpenJoystick(int index) {
    SDL_JoystickOpen(index);
}

void sysStartLauncher(const char *, const char *) {
    webGameEnded();
}
