// Gamepads through SDL2's game controllers, one set of buttons with the keyboard. See
// gamepads.h.
#include "platform/gamepads.h"

#include "platform/key_taps.h"
#include "platform/sdl2_runtime.h"

namespace {

// SDL2's values, as in its SDL_gamecontroller.h and SDL.h (the program sees SDL 1.2's headers).
const Uint32 SDL2_INIT_GAMECONTROLLER = 0x2000;
enum {
    PAD_A = 0,
    PAD_B = 1,
    PAD_DPAD_UP = 11,
    PAD_DPAD_DOWN = 12,
    PAD_DPAD_LEFT = 13,
    PAD_DPAD_RIGHT = 14,
};
enum { PAD_LEFTX = 0, PAD_LEFTY = 1 };
// The left stick holds a direction when pushed more than half way, as on the page.
const Sint16 STICK_DEAD_ZONE = 16384;

// SDL2's functions that read pads; all null without SDL2 beneath.
struct Sdl2Pads {
    int (*numJoysticks)();
    int (*isGameController)(int);
    Sint32 (*deviceInstanceId)(int);
    void *(*open)(int);
    int (*attached)(void *);
    void (*close)(void *);
    Uint8 (*button)(void *, int);
    Sint16 (*axis)(void *, int);
};
Sdl2Pads sdl2; // SDL2's functions, found by gamepadsStart

// The game's keys, each held by the keyboard, by a pad, or both.
struct GameKey {
    SDLKey sym;
    int button;    // the pad's button that holds it
    int axis;      // the left stick's axis that holds it, or -1
    int direction; // which way along that axis: -1 or 1
};
const GameKey GAME_KEYS[] = {
    {SDLK_LEFT, PAD_DPAD_LEFT, PAD_LEFTX, -1},
    {SDLK_UP, PAD_DPAD_UP, PAD_LEFTY, -1},
    {SDLK_DOWN, PAD_DPAD_DOWN, PAD_LEFTY, 1},
    {SDLK_RIGHT, PAD_DPAD_RIGHT, PAD_LEFTX, 1},
    {SDLK_SPACE, PAD_A, -1, 0},
    {SDLK_ESCAPE, PAD_B, -1, 0},
};
const int KEY_COUNT = sizeof GAME_KEYS / sizeof GAME_KEYS[0];

// The pads open at once; one more is left alone until another goes.
const int MOST_PADS = 16;
struct Pad {
    void *controller; // SDL2's game controller, null for a free place
    Sint32 instance;  // SDL2's instance id of its joystick
};
Pad pads[MOST_PADS]; // the pads open, in any order

bool keyboardHolds[KEY_COUNT]; // each game key held on the keyboard
bool padsHold[KEY_COUNT];      // each game key held on one pad or more, as last read

int keyIndex(SDLKey sym) {
    for (int k = 0; k < KEY_COUNT; k++) {
        if (GAME_KEYS[k].sym == sym) {
            return k;
        }
    }
    return -1;
}

template <typename Function> bool find(Function &function, const char *name) {
    function = reinterpret_cast<Function>(sdl2Function(name));
    return function != nullptr;
}

// Opens each game controller that SDL2 lists and is not open yet; closes those unplugged.
void followPads() {
    for (Pad &pad : pads) {
        if (pad.controller != nullptr && sdl2.attached(pad.controller) == 0) {
            sdl2.close(pad.controller);
            pad.controller = nullptr;
        }
    }
    const int devices = sdl2.numJoysticks();
    for (int device = 0; device < devices; device++) {
        if (sdl2.isGameController(device) == 0) {
            continue;
        }
        const Sint32 instance = sdl2.deviceInstanceId(device);
        Pad *free = nullptr;
        bool known = false;
        for (Pad &pad : pads) {
            if (pad.controller == nullptr) {
                free = free != nullptr ? free : &pad;
            } else if (pad.instance == instance) {
                known = true;
            }
        }
        if (!known && free != nullptr) {
            free->controller = sdl2.open(device);
            free->instance = instance;
        }
    }
}

bool padHolds(void *controller, const GameKey &key) {
    if (sdl2.button(controller, key.button) != 0) {
        return true;
    }
    if (key.axis < 0) {
        return false;
    }
    const Sint16 value = sdl2.axis(controller, key.axis);
    return key.direction < 0 ? value < -STICK_DEAD_ZONE : value > STICK_DEAD_ZONE;
}

// Queues the key's change for the game, as the keyboard would have it.
void tellGame(SDLKey sym, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

} // namespace

void gamepadsStart() {
    using Init = int (*)(Uint32);
    Init init = nullptr;
    const bool found = find(init, "SDL_InitSubSystem") &&
                       find(sdl2.numJoysticks, "SDL_NumJoysticks") &&
                       find(sdl2.isGameController, "SDL_IsGameController") &&
                       find(sdl2.deviceInstanceId, "SDL_JoystickGetDeviceInstanceID") &&
                       find(sdl2.open, "SDL_GameControllerOpen") &&
                       find(sdl2.attached, "SDL_GameControllerGetAttached") &&
                       find(sdl2.close, "SDL_GameControllerClose") &&
                       find(sdl2.button, "SDL_GameControllerGetButton") &&
                       find(sdl2.axis, "SDL_GameControllerGetAxis");
    if (!found || init(SDL2_INIT_GAMECONTROLLER) != 0) {
        sdl2 = Sdl2Pads{};
    }
}

void gamepadsRead() {
    if (sdl2.numJoysticks == nullptr) {
        return;
    }
    // SDL2 reads the pads when events are pumped: now, so that the game's next pass has them
    // as fresh as its keys.
    SDL_PumpEvents();
    followPads();
    for (int k = 0; k < KEY_COUNT; k++) {
        bool holds = false;
        for (const Pad &pad : pads) {
            holds = holds || (pad.controller != nullptr && padHolds(pad.controller, GAME_KEYS[k]));
        }
        if (holds != padsHold[k]) {
            padsHold[k] = holds;
            const SDLKey sym = GAME_KEYS[k].sym;
            if (!keyboardHolds[k] && (holds ? tapsPress(sym) : tapsRelease(sym))) {
                tellGame(sym, holds);
            }
        }
    }
}

bool gamepadsKeyboardEvent(const SDL_KeyboardEvent &key) {
    const int k = keyIndex(key.keysym.sym);
    if (k < 0) {
        return true;
    }
    const bool down = key.type == SDL_KEYDOWN;
    const bool heldBefore = keyboardHolds[k] || padsHold[k];
    keyboardHolds[k] = down;
    const bool heldAfter = keyboardHolds[k] || padsHold[k];
    if (heldBefore == heldAfter) {
        return false;
    }
    return down ? tapsPress(key.keysym.sym) : tapsRelease(key.keysym.sym);
}
