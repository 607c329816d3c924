// The few things the game asks of the machine it runs on: the clock, presenting a frame,
// one random draw, opening the console's buttons and starting the console's launcher. One
// implementation is linked into each build:
// - sdl_platform.cpp, the program on SDL 1.2, for the console, the desktop and the handheld. It
//   asks console.cpp for what only the console does (its launcher); what the desktop and the
//   handheld share, both running on SDL2 beneath SDL 1.2, is in sdl2_runtime.cpp (finding
//   SDL2), paced_present.cpp (changed frames at the display's pace), whole_scale.cpp (whole
//   multiples in full screen), gamepads.cpp (pads and keyboard as one set of buttons) and
//   key_taps.cpp (a quick tap counts once); only the desktop's is in desktop_window.cpp, only
//   the handheld's in handheld.cpp;
// - web_platform.cpp with web/, the page in a browser;
// - tests/support/test_platform.cpp, the tests', which fakes the clock, counts frames and draws
//   and records the joystick opened and the launch instead of making them.
// shown_frame.cpp (the last frame shown) serves the desktop, the handheld and the page,
// c_random.cpp (the C library's random sequence) the page and the tests.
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

// 1 when the player chose the strong computer, 0 for the classic one. The desktop and the
// handheld read QUADRILLE_COMPUTER=strong, which their launchers set; the page reads its
// Computer control; the console always plays the classic computer. Called once by the start-up,
// and on the desktop by its window's title.
int sysStrongComputer();

// Opens SDL joystick `index` (SDL_JoystickOpen); on the console, joystick 0 is its buttons.
// A joystick that is not there is of no account: the keyboard still works. Called once, by
// the start-up, after the video mode is set.
void sysOpenJoystick(int index);

// Replaces the process with the launcher at `path`, started from `dir` with its own path as
// the only argument (chdir + execl). Returns only if the launcher could not be started; in the
// browser it shows that the game has ended and returns. Called once, by the shutdown.
void sysStartLauncher(const char *dir, const char *path);
