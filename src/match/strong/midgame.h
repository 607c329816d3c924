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
// must open it. Who that is, and so who keeps control, is decided by the game of the safe lines
// alone (safeLinesNimber) where it can be valued, else by how many safe lines the playout drew;
// the endgame's value knows the chains and loops and what handing back costs. Called by the
// search at its depth.
int midgameEstimate(const int *safe, int count);

// The safe lines as a game of their own (the current position's safe lines, `count` of them in
// `safe`): the sides draw safe lines in turn, and the side left without one must open a chain. Its
// value by Sprague and Grundy for the side to move: 0 when that side is the one left without a safe
// line with best play on both sides, else the XOR of the values of its independent regions (safe
// lines that share no box), each region valued alone by its boxes' room for more lines; -1 when a
// region has more than 64 safe lines or the regions need more than NIMBER_BUDGET positions. Its
// work is counted in `work`. Called by midgameEstimate, and by the tests.
const long NIMBER_BUDGET = 500;
int safeLinesNimber(const int *safe, int count);

// Anything the middle game keeps between moves forgotten: the values of regions met. Called by
// resetStrongComputer.
void resetMidgame();
