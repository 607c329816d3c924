// The tally: both scores recounted from the boxes after every claim, and the end of a match
// by play: the final board with the result banner, held for five seconds.
#pragma once

#include "SDL.h"

// How long the result stays on screen before the match ends, in milliseconds.
const Uint32 RESULT_HOLD_MS = 5000;

// Boxes owned by each player. Recounted by tallyAndCheckEnd, zeroed by resetBoard; read by
// drawScores.
extern int humanScore;
extern int computerScore;

// Recounts both scores, redraws the score panels and, when every box of the board is owned,
// shows the result and ends the match. Called only by claimIfComplete, once per claimed box.
void tallyAndCheckEnd();

// Both scores 0. Called by tests.
void resetTallyState();
