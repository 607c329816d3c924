// The program's platform on SDL 1.2 (platform.h): SDL's clock, flip and joystick, the C
// library's rand, and the console's launcher. Which machine it runs on comes from the
// environment: the desktop launcher sets QUADRILLE_DESKTOP=1, the handheld's launch script
// QUADRILLE_HANDHELD=1, and with neither it is the console (or the game started by hand).
//
// The desktop and the handheld run the game on SDL2 beneath SDL 1.2 (the compatibility
// runtime) and share the most: frames presented only when changed, at the display's pace
// (paced_present), whole multiples in full screen (whole_scale), gamepads as one set of buttons
// with the keyboard (gamepads), a quick tap that counts once (key_taps), and a quit request
// ending the game with status 0. There, joystick 0 is not the console's buttons, and leaving the
// game starts no launcher. On top, the desktop has its window's title, icon and full-screen keys
// (desktop_window), the handheld its full screen from the start (handheld). The console keeps
// the plain behaviour (console).
#include "platform/platform.h"

#include "platform/console.h"
#include "platform/desktop_window.h"
#include "platform/gamepads.h"
#include "platform/handheld.h"
#include "platform/key_taps.h"
#include "platform/paced_present.h"
#include "platform/whole_scale.h"

#include <cstdlib>
#include <cstring>

namespace {

enum Machine { CONSOLE, DESKTOP, HANDHELD };

int machineRead = -1; // the Machine, once the environment is read; -1 before
bool quitRequested;   // a quit request came; the game ends at the next chance
bool titled;          // the desktop's window was titled before it was made

bool environmentSays(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

Machine machine() {
    if (machineRead < 0) {
        machineRead = environmentSays("QUADRILLE_HANDHELD")  ? HANDHELD
                      : environmentSays("QUADRILLE_DESKTOP") ? DESKTOP
                                                             : CONSOLE;
    }
    return static_cast<Machine>(machineRead);
}

// Events as SDL queues them, before the game reads them, on the desktop and the handheld: a
// quit request (the window closed, SIGTERM, Ctrl-C) is taken here, as the game drops it; the
// keyboard's game keys join the pads' (gamepads.h); joystick events are not the console's
// buttons here and do not reach the game; a window uncovered or restored is drawn again.
int SDLCALL watchEvent(const SDL_Event *event) {
    switch (event->type) {
    case SDL_QUIT:
        quitRequested = true;
        return 0;
    case SDL_KEYDOWN:
        if (machine() == DESKTOP) {
            desktopKeyPressed(event->key);
        }
        return gamepadsKeyboardEvent(event->key) ? 1 : 0;
    case SDL_KEYUP:
        return gamepadsKeyboardEvent(event->key) ? 1 : 0;
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        return 0;
    case SDL_VIDEOEXPOSE:
    case SDL_ACTIVEEVENT:
        pacedRedraw();
        return 1;
    default:
        return 1;
    }
}

// Ends the program as choosing REBOOT does there: SDL shut down (which also leaves full
// screen), status 0.
[[noreturn]] void leave() {
    SDL_Quit();
    std::exit(0);
}

} // namespace

Uint32 sysTicks() {
    if (machine() != CONSOLE) {
        if (machine() == DESKTOP && !titled) {
            // The start-up reads the clock before it sets the video mode.
            titled = true;
            desktopBeforeWindow();
        }
        if (pacedClockRead()) {
            // Waiting: events were just pumped. The pads' changes join the keyboard's in the
            // queue, so that the loop after the wait hears both alike; a tap made while the game
            // reads no keys is not kept for the loop after it.
            if (quitRequested) {
                leave();
            }
            gamepadsRead();
            tapsRead(true);
        }
    }
    return SDL_GetTicks();
}

void sysPresent(SDL_Surface *surface) {
    if (machine() == CONSOLE) {
        SDL_Flip(surface);
        return;
    }
    if (quitRequested) {
        leave();
    }
    const bool switched =
        machine() == DESKTOP ? desktopSwitchFullScreen(surface) : handheldFillScreen(surface);
    if (switched) {
        pacedRedraw();
    }
    pacedPresent(surface);
    // Read after the wait, just before the game's next pass reads its events.
    gamepadsRead();
    tapsRead(false);
}

int sysRandom() {
    return rand();
}

int sysStrongComputer() {
    if (machine() == CONSOLE) {
        return 0;
    }
    const char *choice = std::getenv("QUADRILLE_COMPUTER");
    return choice != nullptr && std::strcmp(choice, "strong") == 0 ? 1 : 0;
}

void sysOpenJoystick(int index) {
    if (machine() == CONSOLE) {
        SDL_JoystickOpen(index);
        return;
    }
    // The window is made: what the desktop and the handheld add to it starts now.
    SDL_SetEventFilter(watchEvent);
    if (machine() == DESKTOP) {
        desktopWindowReady();
    }
    keepWholeMultiples();
    gamepadsStart();
    pacedStart();
}

void sysStartLauncher(const char *dir, const char *path) {
    if (machine() == CONSOLE) {
        consoleStartLauncher(dir, path);
    }
}
