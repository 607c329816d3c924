// Test support for the renderers' tests: pictures freed when they go out of scope, patterned
// pictures in which every pixel has a colour of its own, and rectangles of the screen.
#pragma once

#include "harness.h"

#include "shell/lifecycle.h"

#include <memory>

// A surface freed when it goes out of scope.
typedef std::unique_ptr<SDL_Surface, void (*)(SDL_Surface *)> Picture;
Picture holdPicture(SDL_Surface *surface);

// Writes one pixel of a 16-bit surface.
void putPixel(SDL_Surface *surface, int x, int y, Uint16 value);

// A different 16-bit value for each of 65536 consecutive indices.
Uint16 patternValue(unsigned index);

// Repaints boardImage with the pattern, its values keeping the top bit clear: sheets painted
// with the top bit set have no pixel equal to a background pixel.
void paintBackgroundPattern();

// The rectangle at (x, y) of w x h pixels.
SDL_Rect rect(int x, int y, int w, int h);

const SDL_Rect WHOLE_SCREEN = {0, 0, SCREEN_W, SCREEN_H};

// Covers the whole screen with the board background.
void showBackground();

// What the screen shows with `draw` alone drawn on the whole background, leaving the screen as
// it was.
Picture drawnOnBackground(void (*draw)());
