// The desktop's part of the program's platform: the window's title, close requests, full
// screen, and presenting only changed frames at the display's pace. See desktop.h.
#include "platform/desktop.h"

#include "platform/shown_frame.h"
#include "platform/window_icon.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// One display refresh, at the usual 60 Hz.
const Clock::duration REFRESH = std::chrono::microseconds(16667);
// The window's title, as the desktop entry names the game.
const char *const TITLE = "Quadrille";
// More clock reads than this without a present: the game is in a loop that only waits.
const unsigned WAITING_READS = 8;

int desktopState = -1;       // -1 until the environment is read, then 0 or 1
bool quitRequested;          // the window was asked to close; the game ends at the next chance
bool toggleRequested;        // full screen is to be switched on or off at the next present
bool mustPresent = true;     // the next frame is presented even if it did not change
Clock::time_point passEnded; // when the last present returned
unsigned readsSincePresent;  // clock reads since the last present
bool titled;                 // the title was given before the window was made
SDL_Surface *windowIcon;     // the icon, kept while the program runs, as SDL may refer to it

// Events as SDL queues them, before the game reads them: a close request is taken here, as
// the game drops it; F11 and Alt+Enter ask for full screen (the game has no use for either
// key and still gets them); a window uncovered or restored is drawn again.
int SDLCALL watchEvent(const SDL_Event *event) {
    switch (event->type) {
    case SDL_QUIT:
        quitRequested = true;
        return 0;
    case SDL_KEYDOWN: {
        const SDLKey sym = event->key.keysym.sym;
        const bool alt = (event->key.keysym.mod & KMOD_ALT) != 0;
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
            toggleRequested = true;
        }
        break;
    }
    case SDL_VIDEOEXPOSE:
    case SDL_ACTIVEEVENT:
        mustPresent = true;
        break;
    default:
        break;
    }
    return 1;
}

// Ends the program as choosing REBOOT does on a desktop: SDL shut down (which also leaves full
// screen), status 0.
[[noreturn]] void leave() {
    SDL_Quit();
    std::exit(0);
}

// On SDL 1.2's compatibility runtime the window is drawn by SDL2, which by itself would fill
// the screen at any scale that keeps the picture's shape (4.5 x on 1920 x 1080, uneven pixels).
// Asking SDL2 for whole multiples keeps every pixel a square of the same size, centred on black.
// The classic library has no such runtime beneath it, and nothing is done.
void keepWholeMultiples() {
    using GetWindow = void *(*)();
    using GetRenderer = void *(*)(void *);
    using SetIntegerScale = int (*)(void *, int);
    const auto getWindow =
        reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow"));
    if (getWindow == nullptr) {
        return;
    }
    void *sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (sdl2 == nullptr) {
        return;
    }
    const auto getRenderer = reinterpret_cast<GetRenderer>(dlsym(sdl2, "SDL_GetRenderer"));
    const auto setIntegerScale =
        reinterpret_cast<SetIntegerScale>(dlsym(sdl2, "SDL_RenderSetIntegerScale"));
    void *window = getWindow();
    if (getRenderer != nullptr && setIntegerScale != nullptr && window != nullptr) {
        void *renderer = getRenderer(window);
        if (renderer != nullptr) {
            setIntegerScale(renderer, 1);
        }
    }
    dlclose(sdl2);
}

// Gives the window the game's icon, clear where the picture has its colour key. The
// compatibility runtime takes it before the window is made, the classic library after.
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

} // namespace

bool onDesktop() {
    if (desktopState < 0) {
        const char *value = std::getenv("QUADRILLE_DESKTOP");
        desktopState = value != nullptr && std::strcmp(value, "1") == 0 ? 1 : 0;
    }
    return desktopState == 1;
}

void desktopWindowReady() {
    SDL_WM_SetCaption(TITLE, TITLE);
    giveIcon();
    SDL_SetEventFilter(watchEvent);
    keepWholeMultiples();
    const char *fullScreen = std::getenv("QUADRILLE_FULLSCREEN");
    if (fullScreen != nullptr && std::strcmp(fullScreen, "1") == 0) {
        toggleRequested = true;
    }
    passEnded = Clock::now();
}

void desktopPresent(SDL_Surface *surface) {
    if (quitRequested) {
        leave();
    }
    readsSincePresent = 0;
    if (toggleRequested) {
        toggleRequested = false;
        SDL_WM_ToggleFullScreen(surface);
        keepWholeMultiples();
        mustPresent = true;
    }
    if (shownFrameChanged(surface) || mustPresent) {
        mustPresent = false;
        // With the runtime's vsync this returns at the refresh, and the wait below is over.
        SDL_Flip(surface);
    }
    const Clock::time_point due = passEnded + REFRESH;
    if (Clock::now() < due) {
        std::this_thread::sleep_until(due);
    }
    passEnded = Clock::now();
}

void desktopClockRead() {
    if (!titled) {
        // The start-up reads the clock before it opens the window: on the compatibility
        // runtime, which keeps title and icon until the window is made, they are there from
        // the window's first moment.
        titled = true;
        SDL_WM_SetCaption(TITLE, TITLE);
        // The classic library takes an icon only once SDL is started (and fails before).
        if (dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow") != nullptr) {
            giveIcon();
        }
    }
    if (++readsSincePresent <= WAITING_READS) {
        return;
    }
    SDL_PumpEvents();
    if (quitRequested) {
        leave();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
