// Presenting at the display's pace, on the real monotonic clock: a pass made late by slow work
// is made up by the next, so the passes, and the input steps every fifth one, keep one beat; and
// a process woken late from every sleep, as on a busy machine, stays on the beat over hundreds of
// passes. The pace's sleeps pass through a stand-in (linked with --wrap=clock_nanosleep) that
// can wake it late.
#include "platform/paced_present.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace {

// How much later than asked each of the pace's sleeps ends; 0 but in the case that sets it.
long wakeDelayNs;
// Sleeps of the pace since the count was last cleared.
int sleeps;

} // namespace

// The pace's sleeps: the C library's, then woken late by wakeDelayNs.
extern "C" int __real_clock_nanosleep(clockid_t clock, int flags, const timespec *due,
                                      timespec *left);
extern "C" int __wrap_clock_nanosleep(clockid_t clock, int flags, const timespec *due,
                                      timespec *left) {
    const int result = __real_clock_nanosleep(clock, flags, due, left);
    sleeps++;
    if (result == 0 && wakeDelayNs > 0) {
        const timespec delay{0, wakeDelayNs};
        __real_clock_nanosleep(CLOCK_MONOTONIC, 0, &delay, nullptr);
    }
    return result;
}

namespace {

const double REFRESH_MS = 16.667;
const int PASSES = 10;
const int SLOW_PASS = 3;
// Work that overruns its pass by about half a refresh, as a slow present does.
const long SLOW_WORK_NS = 25000000;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The time ten passes take, one of them slow.
double tenPasses(SDL_Surface *screen) {
    pacedStart();
    const double start = nowMs();
    for (int pass = 0; pass < PASSES; pass++) {
        if (pass == SLOW_PASS) {
            const timespec slow{0, SLOW_WORK_NS};
            nanosleep(&slow, nullptr);
        }
        pacedPresent(screen);
    }
    return nowMs() - start;
}

TEST(PacedPresentTest, APassMadeLateIsMadeUpByTheNext) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface *screen = SDL_SetVideoMode(8, 8, 16, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    // On the beat, ten passes take ten refreshes; had the slow pass put off those after it, they
    // would take more than eight milliseconds longer. A busy machine only adds time: the best of
    // three runs is taken.
    double best = 1e9;
    for (int run = 0; run < 3; run++) {
        best = std::min(best, tenPasses(screen));
    }
    SDL_Quit();
    EXPECT_GT(best, PASSES * REFRESH_MS - 1);
    EXPECT_LT(best, PASSES * REFRESH_MS + 4) << "the passes after the slow one came late";
}

// Woken 3 ms late from every sleep: each pass still ends one refresh after the one before, not
// one refresh after the late wake, so 240 passes take 240 refreshes; had the lateness carried
// on from pass to pass, they would take 720 ms longer. A busy machine only adds time: up to
// three runs are made.
TEST(PacedPresentTest, PassesWokenLateStayOnTheBeatOverManyPasses) {
    const int passes = 240;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface *screen = SDL_SetVideoMode(8, 8, 16, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    wakeDelayNs = 3000000;
    double best = 1e9;
    for (int run = 0; run < 3 && best > passes * REFRESH_MS + 40; run++) {
        sleeps = 0;
        pacedStart();
        const double start = nowMs();
        for (int pass = 0; pass < passes; pass++) {
            pacedPresent(screen);
        }
        best = std::min(best, nowMs() - start);
        EXPECT_GE(sleeps, passes) << "the pace's sleeps did not pass through the stand-in";
    }
    wakeDelayNs = 0;
    SDL_Quit();
    EXPECT_GT(best, passes * REFRESH_MS - 1);
    EXPECT_LT(best, passes * REFRESH_MS + 40)
        << "the passes drifted later by the wake-up delay, pass after pass";
}

} // namespace
