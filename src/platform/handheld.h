// What the game does only on a handheld, where its launch script starts it with
// QUADRILLE_HANDHELD=1: it fills the screen from the first frame, at the largest whole multiple
// of its pixels that fits, centred on black (see whole_scale.h). Everything else it shares with
// the desktop (the program's platform) or plays as everywhere.
#pragma once

#include "SDL.h"

// Puts the game in full screen, once, when it is not: true when it did, and the frame must be
// presented again. Called by sysPresent before each present.
bool handheldFillScreen(SDL_Surface *surface);
