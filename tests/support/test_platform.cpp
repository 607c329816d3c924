// The tests' platform, linked in place of the program's.
#include "test_platform.h"

#include "assets/assets.h"
#include "platform/c_random.h"
#include "platform/platform.h"

#include <deque>

namespace {

Uint32 clockNow;             // what the next read returns
Uint32 clockStepPerRead = 1; // added after every read
Uint32 clockStepPerFrame;    // added at every presented frame
unsigned clockReadCount;     // reads since the last reset
bool beforeVideoSet;         // whether reads before SDL's video is up return beforeVideo
Uint32 beforeVideo;          // what they return then
unsigned readsBeforeVideo;   // reads since the last reset made before SDL's video was up
unsigned framesSinceReset;   // presented frames
unsigned readsSinceFrame;    // reads since the last frame, to catch a wait that never ends
unsigned frameLimit = 200000;
std::function<void(unsigned)> frameHook;
std::deque<int> randomScript;              // draws still to come from the script
unsigned drawCount;                        // draws since the last reset
std::vector<JoystickOpen> joysticksOpened; // every open since the last reset
LaunchRecord launched;
int strongChosen;     // what sysStrongComputer answers
unsigned strongAsked; // sysStrongComputer calls since the last reset

const unsigned READS_WITHOUT_FRAME_LIMIT = 50000000;

} // namespace

Uint32 sysTicks() {
    if (++readsSinceFrame > READS_WITHOUT_FRAME_LIMIT) {
        throw RunawayLoop("the clock was read without end and no frame was presented");
    }
    clockReadCount++;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        readsBeforeVideo++;
        if (beforeVideoSet) {
            return beforeVideo;
        }
    }
    const Uint32 now = clockNow;
    clockNow += clockStepPerRead;
    return now;
}

void sysPresent(SDL_Surface *surface) {
    SDL_Flip(surface);
    framesSinceReset++;
    readsSinceFrame = 0;
    clockNow += clockStepPerFrame;
    if (framesSinceReset > frameLimit) {
        throw RunawayLoop("more frames were presented than the test allows");
    }
    if (frameHook) {
        frameHook(framesSinceReset);
    }
}

int sysRandom() {
    drawCount++;
    if (!randomScript.empty()) {
        const int value = randomScript.front();
        randomScript.pop_front();
        return value;
    }
    // GNU libc's rand as every build computes it, so that the tests play the same matches on
    // every processor and C library.
    return cRandom();
}

void sysOpenJoystick(int index) {
    const bool pictures = boardImage != nullptr || menuImage != nullptr || spriteSheet != nullptr ||
                          resultSheet != nullptr;
    joysticksOpened.push_back({index, SDL_GetVideoSurface() != nullptr, pictures});
}

void sysStartLauncher(const char *dir, const char *path) {
    launched.count++;
    launched.dir = dir;
    launched.path = path;
    launched.args = {path};
}

void setTestClock(Uint32 now) {
    clockNow = now;
}
void advanceTestClock(Uint32 ms) {
    clockNow += ms;
}
Uint32 testClockNow() {
    return clockNow;
}
void setClockStepPerRead(Uint32 ms) {
    clockStepPerRead = ms;
}
void setClockStepPerFrame(Uint32 ms) {
    clockStepPerFrame = ms;
}
unsigned clockReads() {
    return clockReadCount;
}
void setClockBeforeVideo(Uint32 reading) {
    beforeVideoSet = true;
    beforeVideo = reading;
}
unsigned clockReadsBeforeVideo() {
    return readsBeforeVideo;
}
unsigned presentedFrames() {
    return framesSinceReset;
}
void setFrameHook(std::function<void(unsigned)> hook) {
    frameHook = std::move(hook);
}
void setFrameLimit(unsigned frames) {
    frameLimit = frames;
}
void scriptRandom(const std::vector<int> &values) {
    randomScript.assign(values.begin(), values.end());
}
unsigned randomDraws() {
    return drawCount;
}
const std::vector<JoystickOpen> &joystickOpens() {
    return joysticksOpened;
}
const LaunchRecord &launchRecord() {
    return launched;
}

int sysStrongComputer() {
    strongAsked++;
    return strongChosen;
}
unsigned strongComputerAsks() {
    return strongAsked;
}
void chooseStrongComputer(int strong) {
    strongChosen = strong;
}

void resetTestPlatform() {
    clockNow = 0;
    clockStepPerRead = 1;
    clockStepPerFrame = 0;
    clockReadCount = 0;
    beforeVideoSet = false;
    beforeVideo = 0;
    readsBeforeVideo = 0;
    framesSinceReset = 0;
    readsSinceFrame = 0;
    frameLimit = 200000;
    frameHook = nullptr;
    randomScript.clear();
    drawCount = 0;
    joysticksOpened.clear();
    launched = LaunchRecord();
    strongChosen = 0;
    strongAsked = 0;
    resetCRandom(); // the sequence an unseeded program starts from
}
