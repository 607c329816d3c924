// Presenting changed frames at the display's pace. See paced_present.h.
//
// The passes are timed on the C library's monotonic clock and end at absolute times
// (clock_nanosleep with TIMER_ABSTIME): a pass's wait ends one refresh after the last one ended,
// to the microsecond, however late the game woke, so the pace does not drift as a sleep for a
// relative time or SDL_Delay's whole milliseconds would. A pass that a slow present made late by
// less than a refresh is made up by the next one: the passes keep one beat, and so do the input
// steps, every fifth pass (83 ms). Were the late pass to put off all that follow, a step could
// come after four passes, 77 to 80 ms after the last, and a tap of 80 ms be seen by two.
#include "platform/paced_present.h"

#include "platform/shown_frame.h"

#include <cerrno>
#include <ctime>

namespace {

// One display refresh, at the usual 60 Hz, in nanoseconds.
const long REFRESH_NS = 16667000;
// A millisecond, in nanoseconds: the sleep of a clock read that only waits.
const long WAIT_NS = 1000000;
const long SECOND_NS = 1000000000;
// More clock reads than this without a present: the game is in a loop that only waits.
const unsigned WAITING_READS = 8;

bool mustPresent = true;    // the next frame is presented even if it did not change
timespec passEnded;         // when the last present returned, on CLOCK_MONOTONIC
unsigned readsSincePresent; // clock reads since the last present

timespec now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

timespec later(timespec t, long ns) {
    t.tv_nsec += ns;
    while (t.tv_nsec >= SECOND_NS) {
        t.tv_nsec -= SECOND_NS;
        t.tv_sec++;
    }
    return t;
}

bool before(const timespec &a, const timespec &b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Sleeps until `due` on the monotonic clock; a signal does not cut the sleep short.
void sleepUntil(const timespec &due) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

} // namespace

void pacedStart() {
    passEnded = now();
}

void pacedPresent(SDL_Surface *surface) {
    readsSincePresent = 0;
    if (shownFrameChanged(surface) || mustPresent) {
        mustPresent = false;
        // With the runtime's vsync this returns at the refresh, and the wait below is over.
        SDL_Flip(surface);
    }
    const timespec due = later(passEnded, REFRESH_NS);
    const timespec presented = now();
    if (before(presented, due)) {
        sleepUntil(due);
        passEnded = due;
    } else if (before(presented, later(due, REFRESH_NS))) {
        // Late by less than a refresh (a slow present): the next pass makes it up, and the
        // passes stay on the display's beat.
        passEnded = due;
    } else {
        passEnded = presented;
    }
}

void pacedRedraw() {
    mustPresent = true;
}

bool pacedClockRead() {
    if (++readsSincePresent <= WAITING_READS) {
        return false;
    }
    SDL_PumpEvents();
    const timespec due = later(now(), WAIT_NS);
    sleepUntil(due);
    return true;
}
