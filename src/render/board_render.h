// The board renderer: boxes, dots and owned lines of the current board drawn onto the screen,
// the computer's latest line highlighted, and the old cursor square wiped first. Also the
// screen geometry of the board: one lattice with an 18-pixel pitch.
#pragma once

#include "SDL.h"

const int LATTICE_PITCH = 18;

// Top-left corners on screen of the elements that hang on dot (x, y). Used by drawBoard, by the
// match loop for the cursor and by tests.
inline SDL_Rect dotRect(int x, int y) {
    return {static_cast<Sint16>(LATTICE_PITCH * x + 8), static_cast<Sint16>(LATTICE_PITCH * y + 8),
            7, 7};
}
inline SDL_Rect boxRect(int x, int y) {
    return {static_cast<Sint16>(LATTICE_PITCH * x + 14),
            static_cast<Sint16>(LATTICE_PITCH * y + 15), 13, 13};
}
inline SDL_Rect hlineRect(int x, int y) {
    return {static_cast<Sint16>(LATTICE_PITCH * x + 14), static_cast<Sint16>(LATTICE_PITCH * y + 9),
            13, 5};
}
inline SDL_Rect vlineRect(int x, int y) {
    return {static_cast<Sint16>(LATTICE_PITCH * x + 9), static_cast<Sint16>(LATTICE_PITCH * y + 14),
            5, 13};
}
inline SDL_Rect cursorRect(int x, int y) {
    return {static_cast<Sint16>(LATTICE_PITCH * x + 5), static_cast<Sint16>(LATTICE_PITCH * y + 5),
            13, 13};
}

// Wipes the cursor square at (prevCursorX, prevCursorY) from boardImage, then draws every box,
// then every dot with its human and then its computer lines. Draws into the screen only; does
// not present. Called by runMatch once per pass and by the tally for the final board.
void drawBoard();
