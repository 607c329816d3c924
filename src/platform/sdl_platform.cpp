// The program's platform: SDL's clock, flip and joystick, the C library's rand, and execl.
#include "platform/platform.h"

#include <cstdlib>
#include <unistd.h>

Uint32 sysTicks() {
    return SDL_GetTicks();
}

void sysPresent(SDL_Surface *surface) {
    SDL_Flip(surface);
}

int sysRandom() {
    return rand();
}

void sysOpenJoystick(int index) {
    SDL_JoystickOpen(index);
}

void sysStartLauncher(const char *dir, const char *path) {
    // A failed chdir is of no account: the launcher is started by its absolute path.
    if (chdir(dir) != 0) {
    }
    execl(path, path, static_cast<char *>(nullptr));
}
