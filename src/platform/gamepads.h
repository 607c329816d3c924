// Gamepads on SDL2 beneath SDL 1.2 (desktop and handheld): every pad that SDL2 knows as a game
// controller plays, read through SDL2's mapping. The d-pad and the left stick are the arrow
// keys, the south face button (SDL2's A) is Space (Action), the east one (B) Escape (Quit).
// Pads may come and go at any time. The pads and the keyboard act as one set of buttons: the
// game hears a key go down when the first of them holds it, and up when the last lets it go.
// With the classic SDL 1.2 library alone (no SDL2 beneath) there are no pads, and the set is the
// keyboard's alone. The set's presses and releases reach the game through key_taps.h, so that a
// quick tap counts once.
#pragma once

#include "SDL.h"

// Starts SDL2's game controllers, which reads the mappings SDL2 knows, SDL_GAMECONTROLLERCONFIG
// among them. Called by the program's platform once SDL is started.
void gamepadsStart();

// Opens the pads that came, closes those that went, and tells the game (as key events queued
// for its next read) of every change of the whole set's buttons. Called by the program's
// platform once a pass, just before the game reads its events, and at each clock read of a loop
// that only waits.
void gamepadsRead();

// Keeps a keyboard event's key in the whole set; whether the game is to hear the event: not
// when a pad already holds the key it goes down on, nor when a pad still holds the key it goes
// up on, nor when key_taps.h keeps it back. Events of other keys are heard. Called by the program's
// platform's event filter.
bool gamepadsKeyboardEvent(const SDL_KeyboardEvent &key);
