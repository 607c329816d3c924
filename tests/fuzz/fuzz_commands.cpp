// The fuzzer's commands: events pushed onto SDL's queue and the test clock moved on.
#include "fuzz_commands.h"

#include "harness.h"
#include "test_platform.h"

#include "shell/input.h"

#include <cstring>

uint8_t Bytes::next() {
    if (at >= size) {
        throw InputSpent();
    }
    return data[at++];
}

namespace {

// Keys a player might press: the six the game maps, then some it does not.
const SDLKey KEYS[16] = {
    SDLK_LEFT,   SDLK_UP,      SDLK_DOWN, SDLK_RIGHT, SDLK_ESCAPE,    SDLK_SPACE,
    SDLK_RETURN, SDLK_LCTRL,   SDLK_a,    SDLK_z,     SDLK_BACKSPACE, SDLK_KP8,
    SDLK_F1,     SDLK_UNKNOWN, SDLK_TAB,  SDLK_LAST,
};
// The console's button for each logical button, in input-slot order.
const Uint8 SLOT_BUTTONS[6] = {2, 0, 4, 6, 15, 14};

void pushEvent(SDL_Event &event) {
    SDL_PushEvent(&event);
}

// One event of a kind the game must drop, chosen by `which`.
void pushIgnored(uint8_t which, uint8_t value) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    switch (which % 10) {
    case 0:
        event.type = SDL_QUIT;
        break;
    case 1:
        event.type = SDL_MOUSEMOTION;
        event.motion.x = value;
        event.motion.y = value / 2;
        break;
    case 2:
        event.type = value & 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = value % 6;
        break;
    case 3:
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.which = value;
        event.jaxis.axis = value % 4;
        event.jaxis.value = static_cast<Sint16>(value * 257 - 32768);
        break;
    case 4:
        event.type = SDL_JOYHATMOTION;
        event.jhat.value = value & 0xF;
        break;
    case 5:
        event.type = SDL_JOYBALLMOTION;
        event.jball.xrel = static_cast<Sint16>(value - 128);
        break;
    case 6:
        event.type = SDL_ACTIVEEVENT;
        event.active.gain = value & 1;
        event.active.state = SDL_APPACTIVE | SDL_APPINPUTFOCUS;
        break;
    case 7:
        event.type = SDL_VIDEOEXPOSE;
        break;
    case 8:
        event.type = SDL_VIDEORESIZE;
        event.resize.w = value;
        event.resize.h = value;
        break;
    default:
        event.type = SDL_USEREVENT + value % 8;
        break;
    }
    pushEvent(event);
}

} // namespace

void runCommand(Bytes &bytes) {
    const uint8_t op = bytes.next();
    const uint8_t arg = op >> 3;
    switch (op & 7) {
    case CMD_KEY: // a key down (argument bit 0) or up, of the sixteen keys
        pushKey(KEYS[(arg >> 1) & 15], arg & 1);
        break;
    case CMD_BUTTON: { // a joystick button: the next byte the button, the one after the joystick
        const uint8_t button = bytes.next();
        const uint8_t joystick = bytes.next();
        pushButton(button, arg & 1, joystick);
        break;
    }
    case CMD_HOLD: { // hold exactly the logical buttons of the next byte, then one input step's
                     // time
        const uint8_t held = bytes.next();
        for (int slot = 0; slot < 6; slot++) {
            const bool down = held & (1u << slot);
            if (arg & 1) {
                pushButton(SLOT_BUTTONS[slot], down, 0);
            } else {
                pushKey(KEYS[slot], down);
            }
        }
        advanceTestClock(INPUT_STEP_MS + (arg >> 1));
        break;
    }
    case CMD_IGNORED: // an event the game must drop
        pushIgnored(arg, bytes.next());
        break;
    case CMD_MS: // a few milliseconds
        advanceTestClock(arg);
        break;
    case CMD_STEPS: // some input steps' worth
        advanceTestClock((arg + 1) * 38u);
        break;
    case CMD_ADVANCE: { // any 32-bit advance, across the wrap of the counter
        Uint32 ms = 0;
        for (int i = 0; i < 4; i++) {
            ms = (ms << 8) | bytes.next();
        }
        advanceTestClock(ms);
        break;
    }
    default: // one input step's time, nothing pressed
        advanceTestClock(INPUT_STEP_MS);
        break;
    }
}
