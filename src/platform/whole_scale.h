// Whole multiples of the game's pixels on SDL2 beneath SDL 1.2 (desktop and handheld): in full
// screen the compatibility runtime would by itself fill the screen at any scale that keeps the
// picture's shape (4.5 x on 1920 x 1080, uneven pixels). Asked for whole multiples, SDL2 keeps
// every pixel a square of one size, the picture centred on black: 2 x on 640 x 480, 3 x on
// 1280 x 720, 4 x on 1920 x 1080. The classic library has no SDL2 beneath, and nothing is done.
#pragma once

#include "SDL.h"

// Asks SDL2's renderer of the window for whole multiples. Called by the program's platform
// once the window is made.
void keepWholeMultiples();

// Switches full screen on or off (SDL_WM_ToggleFullScreen) and keeps whole multiples. Called by
// desktop_window.cpp (F11, Alt+Enter, --fullscreen) and handheld.cpp.
void switchFullScreen(SDL_Surface *surface);
