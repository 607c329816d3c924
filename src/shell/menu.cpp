// The title menu.
#include "shell/menu.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/lifecycle.h"

namespace {

// The block of the title picture that holds every marker position, copied back to erase the
// marker. SDL cuts it at the picture's bottom edge.
const SDL_Rect MENU_ERASE = {41, 146, 116, 160};

void drawMarker(int entry) {
    SDL_Rect source = SPR_MENU_BAR;
    SDL_Rect dest = {MENU_MARKER_X, static_cast<Sint16>(MENU_MARKER_Y + MENU_ENTRY_PITCH * entry),
                     SPR_MENU_BAR.w, SPR_MENU_BAR.h};
    SDL_BlitSurface(spriteSheet, &source, screen, &dest);
}

} // namespace

int runMenu() {
    SDL_Rect whole = {0, 0, 320, 240};
    SDL_BlitSurface(menuImage, nullptr, screen, &whole);
    int selection = 0;
    int drawn = 0;
    drawMarker(0);

    int running = 1;
    while (running == 1) {
        pollInput();
        if (drawn != selection) {
            SDL_Rect source = MENU_ERASE;
            SDL_Rect dest = MENU_ERASE;
            SDL_BlitSurface(menuImage, &source, screen, &dest);
            drawMarker(selection);
            drawn = selection;
        }
        if (inputStepDue(sysTicks())) {
            if (InputFlags[INPUT_DOWN] == 1) {
                selection = selection + 1 > MENU_ENTRIES - 1 ? 0 : selection + 1;
            } else if (InputFlags[INPUT_UP] == 1) {
                selection = selection - 1 < 0 ? MENU_ENTRIES - 1 : selection - 1;
            } else if (InputFlags[INPUT_ACTION] == 1) {
                running = 0;
            }
            lastInputTick = sysTicks();
        }
        sysPresent(screen);
    }
    return selection;
}
