// The strong computer's values of positions while safe lines are left (midgame.h).
#include "match/strong/midgame.h"

#include "match/strong/endgame.h"
#include "match/strong/position.h"

#include <cstdlib>

namespace {

int variant(const char *name, int fallback) {
    const char *v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}
// How many orders the estimate plays the safe lines out in.
int ORDERS = variant("MID_ORDERS", 1);
// Most safe lines for which the choice is guided by the estimate.
int GUIDED_LINES = variant("MID_GUIDED", 0);

int gcd(int a, int b) {
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The safe lines of `safe` played out in the order of step `step` from `start`, and the endgame
// they lead to valued for whoever must open it, seen from the side to move now.
int playout(const int *safe, int count, int start, int step) {
    const int base = undoTop;
    int played = 0;
    for (int i = 0; i < count; i++) {
        const int line = safe[(start + i * step) % count];
        if (isSafe(line)) {
            playAhead(line);
            played++;
            work++;
        }
    }
    const int value = endgameValue();
    undoTo(base);
    return played % 2 == 0 ? value : -value;
}

} // namespace

int midgameEstimate(const int *safe, int count) {
    int total = 0;
    int orders = 0;
    for (int k = 0; k < ORDERS; k++) {
        int step = 1 + 2 * k * (count / 7 + 1);
        while (gcd(step % count == 0 ? count : step, count) != 1) {
            step++;
        }
        total += playout(safe, count, (k * 5) % count, step % count == 0 ? 1 : step);
        orders++;
    }
    return orders > 0 ? total / orders : 0;
}

int midgameBestLines(const int *safe, int count, int *lines) {
    int found = 0;
    if (count <= GUIDED_LINES) {
        int rest[MAX_LINES];
        int bestValue = -INF;
        for (int i = 0; i < count && work < WORK_BUDGET; i++) {
            play(safe[i]);
            int restCount = 0;
            for (int j = 0; j < count; j++) {
                if (isSafe(safe[j])) {
                    rest[restCount++] = safe[j];
                }
            }
            const int value = restCount == 0 ? -endgameValue() : -midgameEstimate(rest, restCount);
            unplay(safe[i]);
            if (value > bestValue) {
                bestValue = value;
                found = 0;
            }
            if (value == bestValue) {
                lines[found++] = safe[i];
            }
        }
        if (work < WORK_BUDGET) {
            return found;
        }
    }
    for (int i = 0; i < count; i++) {
        lines[i] = safe[i];
    }
    return count;
}

void resetMidgame() {}
