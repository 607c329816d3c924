// The duel's platform: no window and no waiting. The clock jumps a second at every reading, so
// that the result's hold at the end of a match is over at once; a presented frame goes nowhere;
// the random draws are the C library's rand, which the duel seeds with --seed; the computer is
// the one the duel sets itself.
#include "platform/platform.h"

#include <cstdlib>

namespace {

Uint32 clockNow; // the latest reading, in milliseconds

} // namespace

Uint32 sysTicks() {
    clockNow += 1000;
    return clockNow;
}

void sysPresent(SDL_Surface *) {}

int sysRandom() {
    return std::rand();
}

int sysStrongComputer() {
    return 0;
}

void sysOpenJoystick(int) {}

void sysStartLauncher(const char *, const char *) {}
