// The strong computer's choice of a line for the side to move: with boxes to take, the endgame's
// capture decision; with safe lines left, the search over them; else the endgame's best opening.
// Equal lines are told apart by sysRandom() alone.
#pragma once

// The most work (position.h's `work`, in the endgame's positions) that one move may cost, whatever
// the board: about 10 ms of processor time on a desktop. The endgame's exact search and the search
// over safe lines each stop at a budget within it; the engine's tests check every move against
// it.
const long MOVE_WORK_LIMIT = 50000;

// The line chosen on the game's board as it stands (loaded into the position first), numbered as
// in position.h; -1 when no line is free. Called by strongComputerChoose.
int chooseStrongLine();

// Everything the engine keeps between moves back to program start. Called by
// resetStrongComputer.
void resetStrongEngine();
