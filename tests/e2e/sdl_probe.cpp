// Loaded into the real game (LD_PRELOAD) by the desktop window test: stands between the game and
// SDL for three calls and counts them into a small file the test reads while the game runs.
// The file, named by QUADRILLE_PROBE_FILE, holds six 32-bit counts (see Counts).
#include "SDL.h"

#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Counts {
    Uint32 joystickOpens;    // calls of SDL_JoystickOpen
    Uint32 joystickIndex;    // the index of the latest one
    Uint32 badJoystickOpens; // calls with an index other than 0
    Uint32 polls;            // calls of SDL_PollEvent
    Uint32 emptyPolls;       // of which found the queue empty: one per pass of a game loop
    Uint32 flips;            // calls of SDL_Flip: frames presented
};

// The counts, shared with the file; a scratch copy when no file is named.
Counts *counts;
Counts scratch;

Counts &shared() {
    if (counts == nullptr) {
        counts = &scratch;
        const char *path = std::getenv("QUADRILLE_PROBE_FILE");
        const int fd = path != nullptr ? open(path, O_RDWR | O_CREAT | O_TRUNC, 0644) : -1;
        if (fd >= 0 && ftruncate(fd, sizeof(Counts)) == 0) {
            void *mapped = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (mapped != MAP_FAILED) {
                counts = static_cast<Counts *>(mapped);
            }
        }
        if (fd >= 0) {
            close(fd);
        }
    }
    return *counts;
}

// The file is there as soon as the game starts, whatever it calls first.
__attribute__((constructor)) void openCounts() {
    shared();
}

template <typename Function> Function real(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

SDL_Joystick *SDL_JoystickOpen(int index) {
    static const auto open = real<SDL_Joystick *(*)(int)>("SDL_JoystickOpen");
    Counts &c = shared();
    c.joystickOpens++;
    c.joystickIndex = static_cast<Uint32>(index);
    if (index != 0) {
        c.badJoystickOpens++;
    }
    return open(index);
}

int SDL_PollEvent(SDL_Event *event) {
    static const auto poll = real<int (*)(SDL_Event *)>("SDL_PollEvent");
    const int got = poll(event);
    Counts &c = shared();
    c.polls++;
    if (got == 0) {
        c.emptyPolls++;
    }
    return got;
}

int SDL_Flip(SDL_Surface *surface) {
    static const auto flip = real<int (*)(SDL_Surface *)>("SDL_Flip");
    shared().flips++;
    return flip(surface);
}
}

// Clock reads, counted apart from the counts above: one 32-bit count of SDL_GetTicks calls in
// the file named by QUADRILLE_PROBE_CLOCK_FILE. A loop that waits by reading the clock shows
// here as how often it reads it: a spinning wait reads it hundreds of thousands of times a
// second, a sleeping one about once a millisecond at most.
namespace {

Uint32 *clockReads;
Uint32 clockScratch;

Uint32 &clockReadCount() {
    if (clockReads == nullptr) {
        clockReads = &clockScratch;
        const char *path = std::getenv("QUADRILLE_PROBE_CLOCK_FILE");
        const int fd = path != nullptr ? open(path, O_RDWR | O_CREAT | O_TRUNC, 0644) : -1;
        if (fd >= 0 && ftruncate(fd, sizeof(Uint32)) == 0) {
            void *mapped = mmap(nullptr, sizeof(Uint32), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (mapped != MAP_FAILED) {
                clockReads = static_cast<Uint32 *>(mapped);
            }
        }
        if (fd >= 0) {
            close(fd);
        }
    }
    return *clockReads;
}

__attribute__((constructor)) void openClockReads() {
    clockReadCount();
}

} // namespace

extern "C" Uint32 SDL_GetTicks() {
    static const auto ticks = real<Uint32 (*)()>("SDL_GetTicks");
    __atomic_fetch_add(&clockReadCount(), 1, __ATOMIC_RELAXED);
    return ticks();
}
