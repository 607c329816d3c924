// The strong computer's values of positions while safe lines are left (midgame.h).
#include "match/strong/midgame.h"

#include "match/strong/endgame.h"
#include "match/strong/position.h"

int midgameEstimate(const int *safe, int count) {
    const int base = undoTop;
    int played = 0;
    for (int i = 0; i < count; i++) {
        if (isSafe(safe[i])) {
            playAhead(safe[i]);
            played++;
            work += MIDGAME_POSITION_WORK;
        }
    }
    const int value = endgameValue();
    undoTo(base);
    return played % 2 == 0 ? value : -value;
}

void resetMidgame() {}
