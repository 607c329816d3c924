// The browser's platform: SDL's clock; frames copied to the page's canvas and paced by the
// browser's animation frames; the page's keys, touch controls and gamepads fed into SDL's event
// queue; the C library's random sequence as the console draws it; the end of the game shown on
// the page. The JavaScript side is web/library.js; the page itself is web/page.js.
#include "platform/c_random.h"
#include "platform/platform.h"

#include <cstring>

extern "C" {
// Draws an RGB565 frame on the page's canvas.
void webShowFrame(const void *pixels, int width, int height, int pitch);
// Sleeps until the browser's next animation frame (the page stays responsive meanwhile); when
// `idle`, the page may let the game sleep longer, until a key changes.
void webWaitFrame(int idle);
// The next key change the page has queued: the SDL key symbol, plus WEB_KEY_DOWN when it was
// pressed; -1 when there is none.
int webNextKey();
// Shows that the game has ended and offers to play again.
void webGameEnded();
}

namespace {

const int WEB_KEY_DOWN = 0x10000;
const int SCREEN_BYTES = 320 * 240 * 2;
// Clock reads with no frame between them before the browser gets a turn: the loops read it
// twice a pass, a wait (the result's hold) reads it without end.
const unsigned READS_BEFORE_YIELD = 4;
// Frames in a row with nothing new on screen after which the game counts as idle (half a second).
const unsigned FRAMES_BEFORE_IDLE = 30;

unsigned char shownFrame[SCREEN_BYTES]; // the pixels last drawn on the canvas
bool frameShown;                        // whether shownFrame holds a frame yet
unsigned readsSinceYield;               // clock reads since the browser last had a turn
unsigned framesUnchanged;               // presents in a row that showed nothing new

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

// Lets the browser run until its next animation frame (or, when the game is idle, until a key
// changes or a while has passed), then takes what the page queued.
void yieldToBrowser(bool idle) {
    webWaitFrame(idle ? 1 : 0);
    readsSinceYield = 0;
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
    const int bytes = surface->pitch * surface->h;
    const bool fits = surface->format->BytesPerPixel == 2 && bytes <= SCREEN_BYTES;
    if (fits && (!frameShown || std::memcmp(shownFrame, surface->pixels, bytes) != 0)) {
        std::memcpy(shownFrame, surface->pixels, bytes);
        frameShown = true;
        webShowFrame(surface->pixels, surface->w, surface->h, surface->pitch);
        framesUnchanged = 0;
    } else if (framesUnchanged < FRAMES_BEFORE_IDLE) {
        framesUnchanged++;
    }
    yieldToBrowser(framesUnchanged >= FRAMES_BEFORE_IDLE);
}

int sysRandom() {
    return cRandom();
}

void sysOpenJoystick(int index) {
    SDL_JoystickOpen(index);
}

void sysStartLauncher(const char *, const char *) {
    webGameEnded();
}
