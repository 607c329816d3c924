// The program's life: start-up, the outer loop of title menu and match, and the shutdown that
// hands the console back to its launcher.
#pragma once

#include "SDL.h"

// The display surface, 320 x 240 in 16 bits, a software surface that keeps its pixels from one
// frame to the next. Set by the start-up; every drawing module draws into it.
extern SDL_Surface *screen;
// The entry chosen on the title menu, 0 to 3.
extern int menuChoice;

const int SCREEN_W = 320;
const int SCREEN_H = 240;
const int SCREEN_BPP = 16;

// Where the console's launcher lives; the shutdown starts it in place of this process.
const char *const LAUNCHER_DIR = "/usr/gp2x";
const char *const LAUNCHER_PATH = "/usr/gp2x/gp2xmenu";

// The whole program: start-up, menus and matches until the player leaves, shutdown. Returns 0
// when the launcher could not be started, 1 when the game could not start (after one line on
// standard error). Called by main, and by tests.
int runProgram();

// The module's state back to program start. Called by tests.
void resetShellState();
