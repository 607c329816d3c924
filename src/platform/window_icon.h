// The window's icon on a desktop: window_icon.bmp (made by artgen --window-icon), turned into a
// byte array at build time (see cmake/embed.cmake). Read by desktop.cpp.
#pragma once

extern const unsigned char embeddedWindowIconBmp[];
extern const int embeddedWindowIconBmpLength;
