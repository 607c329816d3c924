// The strong computer's values of positions while safe lines are left: an estimate of what the
// chains that the safe lines lead to are worth to the side to move, for the ends of the search.
#pragma once

// The work (position.h's `work`) that the middle game counts for each position it looks at: its
// positions cost a few times what one of the endgame's does, and the move's work is counted in
// the endgame's units.
const long MIDGAME_POSITION_WORK = 4;

// An estimate of the current position, with safe lines left (`count` of them in `safe`, in the
// order of their numbers), for the side to move: the safe lines played out, each in turn where it
// is still safe, and the endgame they lead to valued by the endgame (endgameValue) for whoever
// must open it. Who that is, and so who keeps control, follows from how many safe lines were
// drawn; the endgame's value knows the chains and loops and what handing back costs. Called by
// the search at its depth.
int midgameEstimate(const int *safe, int count);

// Anything the middle game keeps between moves forgotten. Called by resetStrongComputer.
void resetMidgame();
