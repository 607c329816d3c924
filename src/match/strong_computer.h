// The strong computer (red): takes the boxes that are safe to take, gives none away while it
// can, plays chains and loops for control and the endgame exactly.
#pragma once

// Draws one line for the computer, through placeComputerLine, so the latest-line marker and the
// claim steps are the classic computer's. Returns 0 when it claimed a box (it moves again), 1
// when it did not (the turn passes); with no free line on the board it draws nothing and returns
// 1. Draws from sysRandom only to choose among equal lines. Called by opponentMove.
int strongComputerMove();

// The line the strong computer would draw for the side to move, whoever that is, on the board as
// it stands: the dot (x, y) and 0 for its horizontal, 1 for its vertical line. Draws nothing;
// false when no line is free. Called by strongComputerMove, and by the duel program when the
// strong computer plays the human's side.
bool strongComputerChoose(int &x, int &y, int &vertical);

// Anything the strong computer keeps between calls back to program start. Called by
// resetOpponent.
void resetStrongComputer();
