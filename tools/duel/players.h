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
// line, else a random line. It asks the solver with no safe line left, and with at most
// SOLVER_TRY_SAFE_LINES left unless it failed in this match with as many or fewer. Its table of
// positions is kept from move to move and from match to match.
bool solverPlaysHuman();

// How many free lines of the board give no box its third side. Called by the duel's judge.
int safeLinesLeft();

// The solver's work for one move of the player `solver`: its value of the position, then every
// best line, or else the best among those its search tries (SOLVER_LINES_BUDGET each), at most
// five million positions in all, under 2 s here; and the judge's value of a position and of the
// line drawn in it, each.
const long SOLVER_MOVE_BUDGET = 3000000;
const long SOLVER_LINES_BUDGET = 1000000;
// The player `solver` and the judge ask the solver once the safe lines left are this many or
// fewer.
const int SOLVER_TRY_SAFE_LINES = 4;

// What the player `solver` met: by the safe lines left (0 to SOLVER_TRY_SAFE_LINES), the
// positions it asked the solver about and those it played exactly; and of the first positions
// with no safe line left it met in each match, how many and how many it played exactly.
struct SolverRecord {
    long tried[SOLVER_TRY_SAFE_LINES + 1];
    long solved[SOLVER_TRY_SAFE_LINES + 1];
    long firstEndgames;
    long firstSolved;
    int freeBefore; // free lines at its latest move: more now means a new match
    bool inEndgame; // it has met a position with no safe line left in this match
    int failedAt;   // the fewest safe lines left with which the solver ran out of work
    // The first position of the current match it played exactly: whether there was one, and
    // what the computer's score minus its own comes to from there with best play on both sides.
    bool exactSeen;
    int exactMargin;
};
// Written by solverPlaysHuman; read by the duel's summary.
extern SolverRecord solverRecord;
