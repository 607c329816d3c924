// Test support: a scripted human who plays whole matches on the console's buttons, walking the
// cursor to a line it has chosen and drawing it, as a player would.
#pragma once

#include "board_fixtures.h"

#include "match/match.h"

#include "SDL.h"

// The scripted human's choice: the fourth side of a box, else a line that gives no box its
// third side, else any free line; of each kind the first in row order. x is -1 when no line
// is free.
Line chooseLine();

// What to hold to get on with drawing `line` from the cursor at (cx, cy): walk to the nearer of
// its two ends, then the action button and the direction of the other end.
Held heldToward(const Line &line, int cx, int cy);

// The human's idea of the cursor, kept from the steps the match loop took, and what it holds.
struct Human {
    int cx = CURSOR_START;
    int cy = CURSOR_START;
    Held holding = 0;
    Uint32 seenTick = 0;
};

// After an input step taken with `human.holding` held: checks that the step started where the
// human thought the cursor was, then moves the human's cursor as the step did (move mode: the
// first of Left, Down, Up, Right, stopping at the edge; nothing while the action button is held).
void followStep(Human &human);

// At a frame: when this pass took an input step, moves the human's cursor as the step did (move
// mode: the first of Left, Down, Up, Right, stopping at the edge), after checking that the step
// started where the human thought; then holds what the next step needs.
void humanAtFrame(Human &human);

// Readies a whole match of `size` for the scripted human, with the match's first pass still to
// come: an empty board, the human knowing nothing of the buttons (whatever they were left at is
// released first), every pass 100 ms on the test clock, and what the first step needs held.
void startWholeMatch(Human &human, int size);
