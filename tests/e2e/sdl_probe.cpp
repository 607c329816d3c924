// Loaded into the real game (LD_PRELOAD) by the desktop window and gamepad tests: stands between
// the game and SDL for a few calls, counts them into a small file the test reads while the game
// runs, and plays virtual gamepads for the test.
//
// Counts: the file named by QUADRILLE_PROBE_FILE holds eight 32-bit counts (see Counts).
//
// Pads: when QUADRILLE_PROBE_PAD names a command file (a FIFO or a plain file that the test
// appends to), the probe reads the lines written to it without blocking, when the game starts
// SDL (before SDL 1.2 looks for joysticks, once SDL2 is loaded, and again after) and each time
// the game polls or pumps events, and carries them out on SDL2 beneath the
// compatibility runtime (found with dlopen(RTLD_NOLOAD); without SDL2 every command fails):
//
//   attach               attaches a new virtual joystick through SDL2's own API
//                        (SDL_JoystickAttachVirtual: 6 axes, 15 buttons, no hat) and gives its
//                        GUID a standard game-controller mapping (SDL_GameControllerAddMapping:
//                        buttons in SDL2's order a, b, x, y, back, guide, start, leftstick,
//                        rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright;
//                        axes leftx, lefty, rightx, righty, lefttrigger, righttrigger)
//   detach [PAD]         unplugs it
//   press NAME [PAD]     holds a button: a, b, x, y, start, back, dpup, dpdown, dpleft, dpright
//   release NAME [PAD]   lets it go
//   axis NAME VALUE [PAD] sets an axis (leftx, lefty, rightx, righty) to VALUE, -32768..32767
//   wait MS              carries out the commands after it only once MS milliseconds (1 to
//                        10000) have passed, at the game's first poll or pump after that:
//                        "press a", "wait 40", "release a" holds A for two or three passes of
//                        the game's loops, less than one 76 ms input step
//
// PAD numbers the pads in the order they were attached, from 1; without it a command acts on the
// latest pad attached. Each command carried out adds one to the count padCommands, each one that
// failed (a word not known, no SDL2, SDL2 refusing) to padFailures as well, with a line on
// standard error. Only SDL2 API present since 2.0.14 is used, through dlsym: the probe is built
// with SDL 1.2's headers alone, for any processor the game is built for.
#include "SDL.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
    Uint32 padCommands;      // pad commands carried out
    Uint32 padFailures;      // of which failed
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

// --- Virtual pads on SDL2. -----------------------------------------------------------------

// SDL2's types and values as its headers have them (SDL_joystick.h, SDL_gamecontroller.h).
struct Guid {
    Uint8 data[16];
};
const int JOYSTICK_TYPE_GAMECONTROLLER = 1;
const int PAD_AXES = 6;
const int PAD_BUTTONS = 15;
const char *const MAPPING = ",Quadrille probe pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,"
                            "leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,"
                            "dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,"
                            "rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";

struct Named {
    const char *name;
    int index;
};
const Named BUTTONS[] = {{"a", 0},       {"b", 1},       {"x", 2},     {"y", 3},
                         {"back", 4},    {"start", 6},   {"dpup", 11}, {"dpdown", 12},
                         {"dpleft", 13}, {"dpright", 14}};
const Named AXES[] = {{"leftx", 0}, {"lefty", 1}, {"rightx", 2}, {"righty", 3}};

// SDL2's functions, found once SDL2 is loaded.
struct Sdl2 {
    int (*attachVirtual)(int, int, int, int);
    int (*detachVirtual)(int);
    int (*numJoysticks)();
    void *(*open)(int);
    void (*close)(void *);
    Sint32 (*instanceId)(void *);
    Sint32 (*deviceInstanceId)(int);
    Guid (*deviceGuid)(int);
    void (*guidString)(Guid, char *, int);
    int (*addMapping)(const char *);
    int (*setButton)(void *, int, Uint8);
    int (*setAxis)(void *, int, Sint16);
    const char *(*getError)();
};
Sdl2 sdl2;
bool sdl2Found;

template <typename Function> bool find(void *library, Function &function, const char *name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool findSdl2() {
    if (sdl2Found) {
        return true;
    }
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    sdl2Found = library != nullptr &&
                find(library, sdl2.attachVirtual, "SDL_JoystickAttachVirtual") &&
                find(library, sdl2.detachVirtual, "SDL_JoystickDetachVirtual") &&
                find(library, sdl2.numJoysticks, "SDL_NumJoysticks") &&
                find(library, sdl2.open, "SDL_JoystickOpen") &&
                find(library, sdl2.close, "SDL_JoystickClose") &&
                find(library, sdl2.instanceId, "SDL_JoystickInstanceID") &&
                find(library, sdl2.deviceInstanceId, "SDL_JoystickGetDeviceInstanceID") &&
                find(library, sdl2.deviceGuid, "SDL_JoystickGetDeviceGUID") &&
                find(library, sdl2.guidString, "SDL_JoystickGetGUIDString") &&
                find(library, sdl2.addMapping, "SDL_GameControllerAddMapping") &&
                find(library, sdl2.setButton, "SDL_JoystickSetVirtualButton") &&
                find(library, sdl2.setAxis, "SDL_JoystickSetVirtualAxis") &&
                find(library, sdl2.getError, "SDL_GetError");
    return sdl2Found;
}

// When the next command may be carried out (see wait), on CLOCK_MONOTONIC; zero when at once.
timespec waitUntil;

bool waiting() {
    if (waitUntil.tv_sec == 0 && waitUntil.tv_nsec == 0) {
        return false;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec > waitUntil.tv_sec ||
        (now.tv_sec == waitUntil.tv_sec && now.tv_nsec >= waitUntil.tv_nsec)) {
        waitUntil = timespec{};
        return false;
    }
    return true;
}

// The pads attached, in that order; a detached one keeps its number, with no joystick.
const int MOST_PADS = 8;
void *pads[MOST_PADS];
int padsAttached;

// The device index SDL2 now gives the pad's joystick, or -1.
int deviceOf(void *joystick) {
    const Sint32 instance = sdl2.instanceId(joystick);
    for (int device = 0; device < sdl2.numJoysticks(); device++) {
        if (sdl2.deviceInstanceId(device) == instance) {
            return device;
        }
    }
    return -1;
}

bool attach() {
    if (padsAttached == MOST_PADS) {
        return false;
    }
    const int device = sdl2.attachVirtual(JOYSTICK_TYPE_GAMECONTROLLER, PAD_AXES, PAD_BUTTONS, 0);
    if (device < 0) {
        return false;
    }
    char mapping[512];
    sdl2.guidString(sdl2.deviceGuid(device), mapping, 33);
    std::strncat(mapping, MAPPING, sizeof mapping - std::strlen(mapping) - 1);
    if (sdl2.addMapping(mapping) < 0) {
        return false;
    }
    void *joystick = sdl2.open(device);
    if (joystick == nullptr) {
        return false;
    }
    pads[padsAttached++] = joystick;
    return true;
}

int lookUp(const Named *table, size_t count, const char *name) {
    for (size_t i = 0; i < count; i++) {
        if (name != nullptr && std::strcmp(table[i].name, name) == 0) {
            return table[i].index;
        }
    }
    return -1;
}

// The pad that word `number` names (the latest attached when null), or null.
void *padNamed(const char *number) {
    const int n = number != nullptr ? std::atoi(number) : padsAttached;
    return n >= 1 && n <= padsAttached ? pads[n - 1] : nullptr;
}

// Carries out one command line; false when it failed.
bool carryOut(char *line) {
    char *save = nullptr;
    const char *verb = strtok_r(line, " \t\r", &save);
    const char *first = strtok_r(nullptr, " \t\r", &save);
    const char *second = strtok_r(nullptr, " \t\r", &save);
    const char *third = strtok_r(nullptr, " \t\r", &save);
    if (verb != nullptr && std::strcmp(verb, "wait") == 0) {
        const long ms = first != nullptr ? std::strtol(first, nullptr, 10) : 0;
        if (ms < 1 || ms > 10000) {
            return false;
        }
        clock_gettime(CLOCK_MONOTONIC, &waitUntil);
        waitUntil.tv_nsec += ms % 1000 * 1000000;
        waitUntil.tv_sec += ms / 1000 + waitUntil.tv_nsec / 1000000000;
        waitUntil.tv_nsec %= 1000000000;
        return true;
    }
    if (verb == nullptr || !findSdl2()) {
        return false;
    }
    if (std::strcmp(verb, "attach") == 0) {
        return attach();
    }
    if (std::strcmp(verb, "detach") == 0) {
        void *joystick = padNamed(first);
        const int device = joystick != nullptr ? deviceOf(joystick) : -1;
        if (device < 0) {
            return false;
        }
        sdl2.close(joystick);
        pads[(first != nullptr ? std::atoi(first) : padsAttached) - 1] = nullptr;
        return sdl2.detachVirtual(device) == 0;
    }
    if (std::strcmp(verb, "press") == 0 || std::strcmp(verb, "release") == 0) {
        const int button = lookUp(BUTTONS, sizeof BUTTONS / sizeof BUTTONS[0], first);
        void *joystick = padNamed(second);
        return button >= 0 && joystick != nullptr &&
               sdl2.setButton(joystick, button, verb[0] == 'p' ? 1 : 0) == 0;
    }
    if (std::strcmp(verb, "axis") == 0 && second != nullptr) {
        const int axis = lookUp(AXES, sizeof AXES / sizeof AXES[0], first);
        const long value = std::strtol(second, nullptr, 10);
        void *joystick = padNamed(third);
        return axis >= 0 && joystick != nullptr && value >= -32768 && value <= 32767 &&
               sdl2.setAxis(joystick, axis, static_cast<Sint16>(value)) == 0;
    }
    return false;
}

int commandFile = -2; // the command file, open for reading; -1 when there is none
char pending[1024];   // what was read of a line not yet ended
size_t pendingLength; // how much of it

// Reads what was written to the command file since the last time and carries out each whole
// line.
void readPadCommands() {
    if (commandFile == -2) {
        const char *path = std::getenv("QUADRILLE_PROBE_PAD");
        commandFile = path != nullptr ? open(path, O_RDONLY | O_NONBLOCK) : -1;
    }
    if (commandFile < 0) {
        return;
    }
    for (;;) {
        char *end;
        while (!waiting() &&
               (end = static_cast<char *>(std::memchr(pending, '\n', pendingLength))) != nullptr) {
            *end = '\0';
            char line[sizeof pending];
            char copy[sizeof pending];
            std::strcpy(line, pending);
            std::strcpy(copy, pending);
            const size_t used = static_cast<size_t>(end - pending) + 1;
            std::memmove(pending, end + 1, pendingLength - used);
            pendingLength -= used;
            const bool done = carryOut(line);
            Counts &c = shared();
            if (!done) {
                std::fprintf(stderr, "sdl_probe: pad command failed: %s (%s)\n", copy,
                             sdl2Found ? sdl2.getError() : "no SDL2 beneath");
                c.padFailures++;
            }
            c.padCommands++;
        }
        if (pendingLength == sizeof pending - 1) {
            pendingLength = 0; // a line too long for any command: dropped
        }
        const ssize_t got =
            read(commandFile, pending + pendingLength, sizeof pending - 1 - pendingLength);
        if (got <= 0) {
            return;
        }
        pendingLength += static_cast<size_t>(got);
    }
}

} // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
    static const auto init = real<int (*)(Uint32)>("SDL_Init");
    // Pads attached before the game's SDL starts its joysticks are there from its first moment,
    // as a pad plugged in before the game starts: SDL2's joysticks are started first for them.
    using InitSubSystem = int (*)(Uint32);
    void *sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    const auto initSdl2 = sdl2 != nullptr
                              ? reinterpret_cast<InitSubSystem>(dlsym(sdl2, "SDL_InitSubSystem"))
                              : nullptr;
    if ((flags & SDL_INIT_JOYSTICK) != 0 && initSdl2 != nullptr &&
        initSdl2(SDL_INIT_JOYSTICK) == 0) {
        readPadCommands();
    }
    const int result = init(flags);
    readPadCommands();
    return result;
}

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
    readPadCommands();
    const int got = poll(event);
    Counts &c = shared();
    c.polls++;
    if (got == 0) {
        c.emptyPolls++;
    }
    return got;
}

void SDL_PumpEvents() {
    static const auto pump = real<void (*)()>("SDL_PumpEvents");
    readPadCommands();
    pump();
}

int SDL_Flip(SDL_Surface *surface) {
    static const auto flip = real<int (*)(SDL_Surface *)>("SDL_Flip");
    shared().flips++;
    return flip(surface);
}
}
