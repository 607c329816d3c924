// Input state: the key and button tables and the event pump.
#include "shell/input.h"

Sint32 InputFlags[INPUT_SLOTS];
Uint32 lastInputTick;

namespace {

struct KeySlot {
    SDLKey sym;
    int slot;
};

// Keyboard keys and the logical button each one holds.
const KeySlot keyTable[] = {
    {SDLK_LEFT, INPUT_LEFT},   {SDLK_UP, INPUT_UP},       {SDLK_DOWN, INPUT_DOWN},
    {SDLK_RIGHT, INPUT_RIGHT}, {SDLK_ESCAPE, INPUT_QUIT}, {SDLK_SPACE, INPUT_ACTION},
};

struct ButtonSlot {
    Uint8 button;
    int slot;
};

// The console's buttons (joystick 0) and the logical button each one holds; the diagonals
// 1, 3, 5, 7 and the rest are not used.
const ButtonSlot buttonTable[] = {
    {0, INPUT_UP},    {2, INPUT_LEFT},    {4, INPUT_DOWN},
    {6, INPUT_RIGHT}, {14, INPUT_ACTION}, {15, INPUT_QUIT},
};

} // namespace

void mapKey(SDLKey sym, int pressed) {
    for (const KeySlot &k : keyTable) {
        if (k.sym == sym) {
            InputFlags[k.slot] = pressed;
            return;
        }
    }
}

void mapJoyButton(Uint8 button, int pressed) {
    for (const ButtonSlot &b : buttonTable) {
        if (b.button == button) {
            InputFlags[b.slot] = pressed;
            return;
        }
    }
}

void pollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
            mapKey(event.key.keysym.sym, 1);
            break;
        case SDL_KEYUP:
            mapKey(event.key.keysym.sym, 0);
            break;
        case SDL_JOYBUTTONDOWN:
            mapJoyButton(event.jbutton.button, 1);
            break;
        case SDL_JOYBUTTONUP:
            mapJoyButton(event.jbutton.button, 0);
            break;
        default:
            // Window close requests, the mouse and joystick motion are not part of the game.
            break;
        }
    }
}

bool inputStepDue(Uint32 now) {
    return static_cast<Uint32>(now - lastInputTick) > INPUT_STEP_MS - 1;
}

void resetInputState() {
    for (Sint32 &slot : InputFlags) {
        slot = 0;
    }
    lastInputTick = 0;
}
