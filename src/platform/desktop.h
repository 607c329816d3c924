// What the program's platform does on a desktop, and only there: the desktop launcher starts
// the game with QUADRILLE_DESKTOP=1. The window is titled and its class named, a request to
// close it ends the game, F11 and Alt+Enter toggle full screen, and a frame is presented only
// when it differs from the last one shown, one pass of the game's loops per display refresh.
// On the console, and when the program is started without the launcher, none of this happens.
#pragma once

#include "SDL.h"

// Whether the launcher asked for the desktop's behaviour. Read from the environment at the first
// call; called by every function of the program's platform.
bool onDesktop();

// Titles the window, starts watching for close requests and the full-screen keys, and asks for
// full screen when the launcher was given --fullscreen (QUADRILLE_FULLSCREEN=1). Called by
// sysOpenJoystick, which the start-up calls once, just after the video mode is set.
void desktopWindowReady();

// Presents `surface` when its pixels changed since the last frame presented (or the window must
// be drawn again), then waits for the next display refresh; ends the game on a close request.
// Called by sysPresent in place of SDL_Flip.
void desktopPresent(SDL_Surface *surface);

// Called by sysTicks at every clock read. A loop that reads the clock many times without
// presenting (the hold on the match's result) is waiting: then each read sleeps a millisecond
// and looks for a close request first.
void desktopClockRead();
