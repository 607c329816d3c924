// The strong computer's values of positions while safe lines are left: an estimate, for the ends
// of the search and where the search cannot reach, of what the chains that the safe lines lead to
// are worth to the side to move.
#pragma once

// An estimate of the current position, with safe lines left (`count` of them in `safe`, in the
// order of their numbers), for the side to move: the safe lines played out in a few fixed orders,
// each endgame they lead to valued by the endgame (endgameValue) for whoever must open it, and
// the values averaged. Called by the search at its depth.
int midgameEstimate(const int *safe, int count);

// With too many safe lines for the search: the lines among `safe` (`count` of them) whose
// estimate is best for the side to move, into `lines` (room for MAX_LINES); returns how many.
// Called by the search.
int midgameBestLines(const int *safe, int count, int *lines);

// Anything the middle game keeps between moves forgotten. Called by resetStrongComputer.
void resetMidgame();
