// The last frame a platform put on screen, so that a frame that shows nothing new is not
// presented again: the desktop's and the browser's platforms keep theirs here.
#pragma once

#include "SDL.h"

// Whether the pixels of `surface` differ from the frame last shown (always, before the first);
// keeps them as the frame shown when they do. Called by desktop.cpp's and web_platform.cpp's
// presents, once a frame.
bool shownFrameChanged(SDL_Surface *surface);
