// The board model: which lines are drawn and which boxes are owned, by whom; the box test,
// the claim step that follows every line, and the reset before each match.
//
// Dots lie on one 13 x 13 lattice, indices 0..12, x to the right and y downwards. A board of
// boardSize boxes uses the centred square of it, dots boardMargin .. 12 - boardMargin.
#pragma once

#include "SDL.h"

typedef Sint32 Owner;
enum {
    OWNER_NONE = 0,
    OWNER_HUMAN = 1,
    OWNER_COMPUTER = 2,
};

// The two lines that leave dot (x, y): to the right and downwards.
struct LineCell {
    Owner horizontal; // dot (x, y) to dot (x + 1, y)
    Owner vertical;   // dot (x, y) to dot (x, y + 1)
};

// The tables are wider than the lattice so that the right and bottom sides of any box, at
// x + 1 or y + 1, can be read without a bounds test.
const int GRID_CELLS = 15;
// The largest board: 12 boxes a side, dots 0..12.
const int LATTICE_LAST = 12;

// Lines by their starting dot, [x][y]. Written by drawLine, cleared by resetBoard; read by the
// match loop, the computer opponent and the board renderer.
extern LineCell LineGrid[GRID_CELLS][GRID_CELLS];
// Owner of box (x, y), whose top-left corner is dot (x, y). Written by claimIfComplete,
// cleared by resetBoard; read by the tally and the board renderer.
extern Owner BoxGrid[GRID_CELLS][GRID_CELLS];
// Boxes per side of the current board (8, 10 or 12), and the lowest dot index in play
// ((12 - boardSize) / 2). Set by the program before each match.
extern int boardSize;
extern int boardMargin;

// The highest dot index and the highest box index in play on the current board.
inline int boardLastDot() {
    return LATTICE_LAST - boardMargin;
}
inline int boardLastBox() {
    return LATTICE_LAST - 1 - boardMargin;
}

// A line counts as drawn, and a box as owned, when its code is above OWNER_NONE.
inline bool isDrawn(Owner owner) {
    return owner > OWNER_NONE;
}

// The owner slot of the horizontal (vertical 0) or vertical (vertical 1) line of dot (x, y).
inline Owner &lineOwner(int x, int y, int vertical) {
    return vertical ? LineGrid[x][y].vertical : LineGrid[x][y].horizontal;
}

// 0 when all four sides of box (x, y) are drawn, -1 otherwise. Reads LineGrid only.
// Called by claimIfComplete and by tests.
int isBoxComplete(int x, int y);

// The claim step for one box: when it is complete, gives it to `owner`, runs the tally and
// returns true; else changes nothing and returns false. Called by claimBesideLine.
bool claimIfComplete(int x, int y, Owner owner);

// Runs the claim step on the one or two boxes of the board beside the line just stored at dot
// (x, y): first the box below (horizontal) or to the right (vertical), then the box above or
// to the left. True when either was claimed. Called by drawLine.
bool claimBesideLine(int x, int y, int vertical, Owner owner);

// Stores `owner` into a free line of the board and runs the claim step beside it; true when a
// box was claimed. Called by the human's step of the match loop and by the computer opponent.
bool drawLine(int x, int y, int vertical, Owner owner);

// Empties the board before a match: both scores 0, boxes 0..11 and line cells 0..12 unowned.
// Called by the program's outer loop before every title menu.
void resetBoard();

// Everything of this module back to program start, size included. Called by tests.
void resetBoardState();
