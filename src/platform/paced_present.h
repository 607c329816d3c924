// Presenting at the display's pace on SDL2 beneath SDL 1.2 (desktop and handheld): a frame is
// presented only when its pixels differ from the last one shown (or the screen must be drawn
// again), and each pass of the game's loops lasts one display refresh. A loop that only waits
// (the hold on the match's result) sleeps between its clock reads.
#pragma once

#include "SDL.h"

// Starts the pace at the present moment. Called by the program's platform once the window is
// made.
void pacedStart();

// Presents `surface` (SDL_Flip) when it changed or must be drawn again, then waits for the next
// display refresh. Called by sysPresent in place of SDL_Flip.
void pacedPresent(SDL_Surface *surface);

// The next frame is presented even if it did not change: the window was uncovered or restored,
// or full screen switched. Called by the program's platform.
void pacedRedraw();

// Counts a clock read. More reads than a pass makes without presenting mean that the game is
// only waiting: then SDL's events are pumped, a millisecond slept, and true is returned (the
// caller looks for a close request). Called by sysTicks.
bool pacedClockRead();
