// A quick tap counts once (desktop and handheld). The game reads its keys as held or not at its
// input steps, one every 76 ms or a little more, so a key let go before any step saw it held
// would do nothing: a 50 ms tap fell between two steps about one time in three. Here a release
// of a game key is kept back until an input step has seen its press, then handed to the game;
// a key held past a step is let go at once, so a held key repeats as it always did, one step
// per 76 ms, and a tap acts exactly once. While the game only waits (the hold on the match's
// result) it reads no keys, and a tap made then is not kept for later.
#pragma once

#include "SDL.h"

// Whether the game is to hear game key `sym` go down now: false when it still holds the key, its
// release kept back from a tap (its next input step sees the new press). Called by gamepads.cpp
// when the keyboard and the pads together first hold the key.
bool tapsPress(SDLKey sym);

// Whether the game is to hear game key `sym` go up now: false while no input step has seen its
// press; the release is then kept back, and tapsRead hands it on. Called by gamepads.cpp when
// the keyboard and the pads together let go of the key.
bool tapsRelease(SDLKey sym);

// Queues for the game (as key events) the releases kept back whose press an input step has seen
// since; with `waiting`, in a loop that only waits and reads no keys, all of them. Called by the
// program's platform once a pass, just before the game reads its events, and at each clock read
// of a loop that only waits.
void tapsRead(bool waiting);

// No key pressed, no release kept back. Called by tests between cases.
void resetTaps();
