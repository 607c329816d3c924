// What the game does only on a desktop, where the desktop launcher starts it with
// QUADRILLE_DESKTOP=1: its window is titled Quadrille (class quadrille), or "Quadrille (strong
// computer)" when the launcher was given --strong, and carries the game's icon, F11 and
// Alt+Enter switch full screen on and off, and the launcher's --fullscreen
// (QUADRILLE_FULLSCREEN=1) starts that way. A request to close the window ends the game (the
// program's platform sees to that, as for the handheld's quit requests).
#pragma once

#include "SDL.h"

// Titles the window before it is made: on the compatibility runtime, which keeps title and
// icon until then, they are there from the window's first moment. Called by the program's
// platform at the start-up's first clock read, which comes before the video mode is set.
void desktopBeforeWindow();

// Titles the window again and gives it its icon (the classic library takes them only now), and
// asks for full screen when the launcher was given --fullscreen. Called by the program's
// platform once the window is made.
void desktopWindowReady();

// Notes F11 and Alt+Enter, which ask for full screen to be switched at the next present (the
// game has no use for either key and still gets them). Called by the program's platform's event
// filter for every key pressed.
void desktopKeyPressed(const SDL_KeyboardEvent &key);

// Switches full screen when asked to; true when it did, and the frame must be presented again.
// Called by sysPresent before each present.
bool desktopSwitchFullScreen(SDL_Surface *surface);
