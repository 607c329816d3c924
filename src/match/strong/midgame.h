// The strong computer's values of positions while safe lines are left. Nothing yet: the search
// over safe lines scores its ends by the endgame that follows (search.h).
#pragma once

// Anything the middle game keeps between moves forgotten. Called by resetStrongComputer.
void resetMidgame();
