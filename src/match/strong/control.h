// The strong computer's game of control: an endgame played only for who must open the first long
// chain or loop. A line that lets the other side choose between taking what it opens and handing
// the last two boxes back (four of a loop) loses this game, whoever draws it; what is left to play
// for are the lines of short chains and of the boxes where chains meet, and the game's value says
// who keeps control when both sides play for it.
#pragma once

// The most work (position.h's `work`) that one valuing of a position as the game of control may
// take, and that all of a move's take together; each position of a part counts one, and one more
// for every two of its lines.
const long CONTROL_BUDGET = 2000;
const long CONTROL_MOVE_BUDGET = 10000;

// The value by Sprague and Grundy of the current position (no box to take) as the game of
// control, for the side to move: 0 when, with best play on both sides, that side is left to open
// the first long chain or loop (or to draw the last line), else the side to move keeps control;
// the XOR of the values of the position's parts (free lines that share no box, each part valued
// alone, by its lines, and kept from move to move). -1 when it would take more than
// CONTROL_BUDGET, the move's CONTROL_MOVE_BUDGET is spent or a box can be taken. Its work is
// counted in `work`. Called by the endgame's estimate, and by the tests.
int controlValue();

// The same value within at most `budget` work (and CONTROL_BUDGET), outside the move's
// CONTROL_MOVE_BUDGET, for a caller that bounds the work of its valuings itself; -1 when it would
// take more or a box can be taken. Called by the search over the last few safe lines.
int controlValueWithin(long budget);

// The start of a move: its CONTROL_MOVE_BUDGET whole again. Called by the choice.
void newControlMove();

// The parts' values forgotten. Called by resetStrongEngine.
void resetControl();
