// The strong computer's values of positions while safe lines are left (midgame.h).
#include "match/strong/midgame.h"

void resetMidgame() {}
