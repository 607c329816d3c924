// The desktop's window: title, class, icon and full screen. See desktop_window.h.
#include "platform/desktop_window.h"

#include "platform/platform.h"
#include "platform/sdl2_runtime.h"
#include "platform/whole_scale.h"
#include "platform/window_icon.h"

#include <cstdlib>
#include <cstring>

namespace {

// The window's title, as the desktop entry names the game; also its class's name.
const char *const TITLE = "Quadrille";
// The title when the player chose the strong computer. Plain ASCII: the game runs in the C
// locale, where X11 gets no UTF-8 title, and a window manager would garble a dash.
const char *const STRONG_TITLE = "Quadrille (strong computer)";

bool toggleRequested;    // full screen is to be switched on or off at the next present
SDL_Surface *windowIcon; // the icon, kept while the program runs, as SDL may refer to it

// Gives the window the game's icon, clear where the picture has its colour key.
void giveIcon() {
    if (windowIcon == nullptr) {
        windowIcon = SDL_LoadBMP_RW(
            SDL_RWFromConstMem(embeddedWindowIconBmp, embeddedWindowIconBmpLength), 1);
        if (windowIcon == nullptr) {
            return;
        }
        SDL_SetColorKey(windowIcon, SDL_SRCCOLORKEY, SDL_MapRGB(windowIcon->format, 255, 0, 255));
    }
    SDL_WM_SetIcon(windowIcon, nullptr);
}

// Titles the window after the computer the player chose.
void giveTitle() {
    const char *title = sysStrongComputer() == 1 ? STRONG_TITLE : TITLE;
    SDL_WM_SetCaption(title, title);
}

} // namespace

void desktopBeforeWindow() {
    giveTitle();
    // The classic library takes an icon only once SDL is started (and fails before).
    if (onCompatibilityRuntime()) {
        giveIcon();
    }
}

void desktopWindowReady() {
    giveTitle();
    giveIcon();
    const char *fullScreen = std::getenv("QUADRILLE_FULLSCREEN");
    if (fullScreen != nullptr && std::strcmp(fullScreen, "1") == 0) {
        toggleRequested = true;
    }
}

void desktopKeyPressed(const SDL_KeyboardEvent &key) {
    const SDLKey sym = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        toggleRequested = true;
    }
}

bool desktopSwitchFullScreen(SDL_Surface *surface) {
    if (!toggleRequested) {
        return false;
    }
    toggleRequested = false;
    switchFullScreen(surface);
    return true;
}
