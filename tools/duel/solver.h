// An exact dots-and-boxes solver of its own for the duel's reference player and judge, and for
// tests that want the exact value of a position set up on the game's board: the position as
// strings and coins, alpha-beta on the box difference with a table of positions met, work
// counted in positions searched.
//
// It reads the board as LineGrid holds it, on the square of boardSize boxes a side whose first
// dot is (boardMargin, boardMargin); any size from 1 to 12 fits, so tests may set small ones.
// A value is the boxes the side to move gets from the position on, minus those the other side
// gets, both playing their best.
#pragma once

// A line of the board: the dot holding it and 0 for its horizontal, 1 for its vertical line.
struct SolverLine {
    int x, y, vertical;
};

// The most free lines a board has (12 boxes a side).
const int SOLVER_MAX_LINES = 2 * 12 * 13;

// Empties the table of positions and forgets the board's geometry. Called by the duel before
// its first match and by tests.
void solverReset();

// Loads the board as it stands as the solver's position and values it for the side to move,
// searching at most `nodeBudget` positions; false when the budget ran out (value then unset).
// The position stays loaded for solverBestLines and solverLineValue until the next call. The
// table of positions is kept from call to call (a position's value never changes), and emptied
// when the board's size changes. Called by the duel's player `solver`, its judge and tests.
bool solverSolve(long nodeBudget, int &value);

// Every free line of the loaded position whose value equals the position's (after a
// solverSolve that returned true), into `out`; returns how many, or -1 when `nodeBudget`
// positions were not enough. Called by the duel's player `solver` and tests.
int solverBestLines(long nodeBudget, SolverLine *out);

// The best lines of the loaded position among those its search tries (every line that takes a
// box for nothing, or else the takes and double-dealing lines, or else the safe lines and one
// line of each chain and loop), after a solverSolve that returned true; returns how many (at
// least one), or -1 when `nodeBudget` positions were not enough. Cheaper than solverBestLines.
// Called by the duel's player `solver` when solverBestLines runs out of work.
int solverBestMoves(long nodeBudget, SolverLine *out);

// The value of drawing `line` in the loaded position, for the side that draws it (the boxes it
// claims included); false when `nodeBudget` positions were not enough. Called by the duel's
// judge and tests.
bool solverLineValue(const SolverLine &line, long nodeBudget, int &value);

// Of the loaded position: how many free lines are safe (give no box its third side), and how
// many boxes have three or four free sides. Called by the duel's judge and tests.
int solverSafeLines();
int solverJunctions();

// Positions searched by the latest call, and table look-ups whose 64-bit key matched an entry
// holding another position (since the last reset; such a look-up counts as a miss). Called by
// tests.
long long solverNodes();
long long solverKeyCollisions();
