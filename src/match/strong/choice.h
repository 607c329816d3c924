// The strong computer's choice of a line for the side to move: with boxes to take, the endgame's
// capture decision; with safe lines left, the search over them; else the endgame's best opening.
// Equal lines are told apart by sysRandom() alone.
#pragma once

// The most work (position.h's `work`, positions looked at) that one move may cost, whatever the
// board: what keeps every move under 10 ms of processor time on a desktop. Every search stops
// at its budget well before it; the engine's tests check each move against it.
const long MOVE_WORK_LIMIT = 6000;

// The line chosen on the game's board as it stands (loaded into the position first), numbered as
// in position.h; -1 when no line is free. Called by strongComputerChoose.
int chooseStrongLine();

// Everything the engine keeps between moves back to program start. Called by
// resetStrongComputer.
void resetStrongEngine();
