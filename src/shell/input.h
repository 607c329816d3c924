// Input state: keys and joystick buttons turned into six logical buttons, each held or not,
// and the pace at which the menu and the match act on them (one input step per 76 ms).
#pragma once

#include "SDL.h"

// The logical buttons, as slots of InputFlags.
enum {
    INPUT_LEFT = 0,
    INPUT_UP = 1,
    INPUT_DOWN = 2,
    INPUT_RIGHT = 3,
    INPUT_QUIT = 4,
    INPUT_ACTION = 5,
};

const int INPUT_SLOTS = 20;
// Least time in milliseconds between two input steps.
const Uint32 INPUT_STEP_MS = 76;

// 1 while the button of a slot is held, else 0. Written only by pollInput (through mapKey and
// mapJoyButton); read by runMenu and runMatch. Slots 6 to 19 stay 0.
extern Sint32 InputFlags[INPUT_SLOTS];
// The clock reading at the end of the latest input step, shared by the menu and the match.
// Set at start-up by the program, then by every input step of runMenu and runMatch.
extern Uint32 lastInputTick;

// Drains the SDL event queue into InputFlags. Called at the top of every pass of runMenu and
// runMatch, and nowhere else.
void pollInput();

// Stores `pressed` (1 or 0) into the slot of a key or joystick button; anything not in the
// tables changes nothing. Called by pollInput.
void mapKey(SDLKey sym, int pressed);
void mapJoyButton(Uint8 button, int pressed);

// True when an input step may be taken at `now`: at least INPUT_STEP_MS since lastInputTick,
// on unsigned 32-bit arithmetic so that a wrap of the clock delays nothing. Called by
// runMenu and runMatch.
bool inputStepDue(Uint32 now);

// All slots 0 and lastInputTick 0. Called by tests between cases.
void resetInputState();
