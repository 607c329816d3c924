// Presenting at the display's pace, on the real monotonic clock: a pass made late by slow work
// is made up by the next, so the passes, and the input steps every fifth one, keep one beat.
#include "platform/paced_present.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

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

} // namespace
