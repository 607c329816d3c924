// The few things the game asks of the machine it runs on: the clock, presenting a frame,
// one random draw, opening the console's buttons and starting the console's launcher. The
// program for the console and the desktop links sdl_platform.cpp (with desktop.cpp, which only
// acts when the desktop launcher started it); the browser build links web_platform.cpp; the
// tests link their own version, which fakes the clock, counts frames and draws and records the
// joystick opened and the launch instead of making them.
#pragma once

#include "SDL.h"

// Milliseconds since SDL started (SDL_GetTicks). Called by every loop that paces itself:
// the start-up, the input step of the menu and the match, and the result hold.
Uint32 sysTicks();

// Shows the finished frame (SDL_Flip). Called once per pass of the menu and match loops
// and once for the end-of-match frame.
void sysPresent(SDL_Surface *surface);

// One draw from the C library's random sequence (rand), never seeded. Called only by the
// computer opponent.
int sysRandom();

// Opens SDL joystick `index` (SDL_JoystickOpen); on the console, joystick 0 is its buttons.
// A joystick that is not there is of no account: the keyboard still works. Called once, by
// the start-up, after the video mode is set.
void sysOpenJoystick(int index);

// Replaces the process with the launcher at `path`, started from `dir` with its own path as
// the only argument (chdir + execl). Returns only if the launcher could not be started; in the
// browser it shows that the game has ended and returns. Called once, by the shutdown.
void sysStartLauncher(const char *dir, const char *path);
