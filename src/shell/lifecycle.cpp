// The program's start-up, outer loop and shutdown.
#include "shell/lifecycle.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/match.h"
#include "match/opponent.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/menu.h"

#include <cstdio>

SDL_Surface *screen;
int menuChoice;

namespace {

// Board size and margin for each of the menu's three match entries.
struct BoardChoice {
    int size;
    int margin;
};
const BoardChoice boardChoices[] = {{8, 2}, {10, 1}, {12, 0}};
const int MENU_LEAVE = 3;

// Start-up up to the pictures; false when the game cannot run, after saying why.
bool startUp() {
    lastInputTick = sysTicks();
    strongOpponent = sysStrongComputer();
    for (Sint32 &slot : InputFlags) {
        slot = 0;
    }
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, SCREEN_BPP, SDL_SWSURFACE);
    if (screen == nullptr) {
        std::fprintf(stderr, "quadrille: cannot set the 320x240 16-bit video mode: %s\n",
                     SDL_GetError());
        SDL_Quit();
        return false;
    }
    sysOpenJoystick(0);
    SDL_ShowCursor(SDL_DISABLE);
    const char *failed = loadAssets();
    if (failed != nullptr) {
        std::fprintf(stderr, "quadrille: cannot load the %s picture: %s\n", failed, SDL_GetError());
        freeAssets();
        SDL_Quit();
        return false;
    }
    return true;
}

} // namespace

int runProgram() {
    if (!startUp()) {
        return 1;
    }
    int running = 1;
    while (running == 1) {
        resetBoard();
        menuChoice = runMenu();
        if (menuChoice == MENU_LEAVE) {
            running = 0;
        } else {
            boardSize = boardChoices[menuChoice].size;
            boardMargin = boardChoices[menuChoice].margin;
            runMatch();
        }
    }
    freeAssets();
    SDL_Quit();
    screen = nullptr;
    sysStartLauncher(LAUNCHER_DIR, LAUNCHER_PATH);
    return 0;
}

void resetShellState() {
    screen = nullptr;
    menuChoice = 0;
}
