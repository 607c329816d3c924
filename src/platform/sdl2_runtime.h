// SDL2 beneath SDL 1.2: the compatibility runtime (sdl12-compat) that the desktop launcher and
// the handheld run the game on draws its window and reads its pads with SDL2. The program links
// SDL 1.2 alone and finds SDL2 at run time; with the classic SDL 1.2 library there is none.
#pragma once

// SDL2's function `name`, or null when the game does not run on SDL2 (or that SDL2 lacks it).
// Called by whole_scale.cpp and gamepads.cpp once SDL is started.
void *sdl2Function(const char *name);

// The compatibility runtime's SDL2 window, or null when there is none. Called by
// whole_scale.cpp.
void *sdl2Window();

// Whether the game runs on the compatibility runtime. Called by desktop_window.cpp, which gives
// the window its icon at another moment on the classic library.
bool onCompatibilityRuntime();
