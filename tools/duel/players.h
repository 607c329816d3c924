// The duel's built-in players for the human's side. Each draws one line for the human on the
// board as it stands (it is the human's turn and a line is free) and returns whether it claimed
// a box. Called by the duel's match loop.
#pragma once

// The classic computer's own choice, drawn for the human.
bool classicPlaysHuman();
// The strong computer's choice for the side to move, drawn for the human.
bool strongPlaysHuman();
// Takes every box offered; else a random line that gives no box its third side; else a random
// line.
bool beginnerPlaysHuman();
// The beginner's rules, plus the long-chain rule (near the end of the safe lines it looks two
// lines ahead for a position where the other side must open the first long chain), double-dealing
// (it hands back the last two boxes of a chain, or four of a loop, when the chains and loops left
// are worth it) and the endgame's usual order (single boxes, chains of two opened in the middle,
// then loops and chains from the smallest).
bool expertPlaysHuman();
// Draws its exact best line (a random one among the best) whenever the solver (solver.h) values
// the position within SOLVER_MOVE_BUDGET positions; else takes a box offered, else a random safe
// line, else a random line. It asks the solver only once at most SOLVER_TRY_SAFE_LINES safe lines
// are left.
bool solverPlaysHuman();

// How many free lines of the board give no box its third side. Called by the duel's judge.
int safeLinesLeft();

// The solver's work for one move of the player `solver` (its value and its best lines each), and
// for the judge's value of one position and of the line drawn in it.
const long SOLVER_MOVE_BUDGET = 2000000;
// The player `solver` asks the solver once the safe lines left are this many or fewer.
const int SOLVER_TRY_SAFE_LINES = 4;
