// The program's platform: SDL's clock, flip and joystick, the C library's rand, and execl. On a
// desktop (started by the desktop launcher) the window, the clock reads and the presents get
// the desktop's handling of desktop.cpp as well.
#include "platform/platform.h"

#include "platform/desktop.h"

#include <cstdlib>
#include <unistd.h>

Uint32 sysTicks() {
    if (onDesktop()) {
        desktopClockRead();
    }
    return SDL_GetTicks();
}

void sysPresent(SDL_Surface *surface) {
    if (onDesktop()) {
        desktopPresent(surface);
    } else {
        SDL_Flip(surface);
    }
}

int sysRandom() {
    return rand();
}

void sysOpenJoystick(int index) {
    SDL_JoystickOpen(index);
    if (onDesktop()) {
        desktopWindowReady();
    }
}

void sysStartLauncher(const char *dir, const char *path) {
    // A failed chdir is of no account: the launcher is started by its absolute path.
    if (chdir(dir) != 0) {
    }
    execl(path, path, static_cast<char *>(nullptr));
}
