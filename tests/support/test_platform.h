// The tests' platform: a clock the test sets, a hook at every presented frame, scripted or
// counted random draws, and joystick opens and a launch that are recorded instead of made.
#pragma once

#include "SDL.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by the test platform when a loop runs far past what any test expects (a game loop
// that never ends would otherwise hang the test run).
struct RunawayLoop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The clock reads `now`, then moves on by the per-read step (1 ms unless set), so busy waits
// end; the frame step is added at every presented frame (0 unless set).
void setTestClock(Uint32 now);
void advanceTestClock(Uint32 ms);
Uint32 testClockNow();
void setClockStepPerRead(Uint32 ms);
void setClockStepPerFrame(Uint32 ms);
unsigned clockReads();
// SDL's own clock counts from SDL_Init; a reading taken before it is on a scale of its own. Reads
// made while SDL's video is not initialised return `reading` and leave the test clock where it
// is (until set, they read the test clock like the others). Counted either way.
void setClockBeforeVideo(Uint32 reading);
unsigned clockReadsBeforeVideo();

// Frames presented since the last reset; the hook runs at each, after the frame is counted,
// with the frame's number (1 for the first).
unsigned presentedFrames();
void setFrameHook(std::function<void(unsigned frame)> hook);
// RunawayLoop is thrown past this many frames (default 200000).
void setFrameLimit(unsigned frames);

// Draws come from the script while it lasts, then from the C library's never-seeded rand as
// GNU libc computes it (the same on every build).
void scriptRandom(const std::vector<int> &values);
unsigned randomDraws();

// One joystick open as the game asked for it, with what was set up at that moment.
struct JoystickOpen {
    int index;
    bool videoModeSet;   // SDL had a video surface
    bool picturesLoaded; // any of the game's pictures was loaded
};
// Every open since the last reset, in order.
const std::vector<JoystickOpen> &joystickOpens();

// The launcher's start as the shutdown asked for it.
struct LaunchRecord {
    int count = 0;
    std::string dir;               // the working directory it was to start in
    std::string path;              // the program to start
    std::vector<std::string> args; // its argument vector
};
const LaunchRecord &launchRecord();

// What the platform answers when the start-up asks which computer the player chose: 1 for the
// strong one, 0 (the default) for the classic one.
void chooseStrongComputer(int strong);
// How many times the game asked which computer the player chose, since the last reset.
unsigned strongComputerAsks();

// Everything above back to its start; the clock at 0.
void resetTestPlatform();
