// A quick tap counts once. See key_taps.h.
//
// An input step is seen as a change of lastInputTick, which every step of the menu and the match
// sets when it ends and which the platform only reads. A press reaches the game at its next read
// of events, which comes before that pass's step; so a step that ends after the press came has
// seen it.
#include "platform/key_taps.h"

#include "shell/input.h"

namespace {

Uint32 tickAtPress[SDLK_LAST]; // per key, lastInputTick when the game was handed its press
bool releaseKept[SDLK_LAST];   // per key, its release held back until a step has seen the press

bool stepSawPress(SDLKey sym) {
    return lastInputTick != tickAtPress[sym];
}

bool known(SDLKey sym) {
    return sym > SDLK_UNKNOWN && sym < SDLK_LAST;
}

} // namespace

bool tapsPress(SDLKey sym) {
    if (!known(sym)) {
        return true;
    }
    // Pressed again before its tap's release was handed on: the game still holds the key, and
    // its next step sees this press.
    const bool stillHeld = releaseKept[sym];
    releaseKept[sym] = false;
    tickAtPress[sym] = lastInputTick;
    return !stillHeld;
}

bool tapsRelease(SDLKey sym) {
    if (!known(sym) || stepSawPress(sym)) {
        return true;
    }
    releaseKept[sym] = true;
    return false;
}

void tapsRead(bool waiting) {
    for (int k = 0; k < SDLK_LAST; k++) {
        const SDLKey sym = static_cast<SDLKey>(k);
        if (releaseKept[k] && (waiting || stepSawPress(sym))) {
            releaseKept[k] = false;
            SDL_Event event{};
            event.type = SDL_KEYUP;
            event.key.state = SDL_RELEASED;
            event.key.keysym.sym = sym;
            SDL_PushEvent(&event);
        }
    }
}

void resetTaps() {
    for (int k = 0; k < SDLK_LAST; k++) {
        tickAtPress[k] = 0;
        releaseKept[k] = false;
    }
}
