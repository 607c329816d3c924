// The strong computer's position: the geometry of the board (lines and boxes numbered, each
// line's boxes, each box's lines, each line's share of the key), the lines drawn, the free sides
// of each box and the position's key, played and taken back while the engine looks ahead.
//
// Lines are numbered horizontal first, row by row (line y * side + x is the horizontal line of
// dot (x, y)), then vertical, row by row; box y * side + x has dot (x, y) at its top left.
#pragma once

#include <cstdint>

const int MAX_SIDE = 12;
const int MAX_BOXES = MAX_SIDE * MAX_SIDE;
const int MAX_LINES = 2 * MAX_SIDE * (MAX_SIDE + 1);
// The side of a line that lies off the board.
const int GROUND = -1;
// Above any score difference.
const int INF = 10000;

// The geometry of the current board, rebuilt by loadPosition when the size changes; read by every
// part of the engine.
extern int side;                    // boxes a side; 0 before the first move
extern int horizontalTotal;         // horizontal lines, numbered first
extern int lineTotal;               // all lines of the board
extern int lineBox[MAX_LINES][2];   // the boxes on either side of a line, GROUND off the board
extern int boxLine[MAX_BOXES][4];   // the four sides of a box: top, bottom, left, right
extern uint64_t lineKey[MAX_LINES]; // each line's share of the position's key
// The bit of each line among the sides of the boxes beside it (1 top, 2 bottom, 4 left, 8 right,
// as boxLine numbers them).
extern unsigned char lineSideBit[MAX_LINES][2];

// The position being thought about, changed only by play and unplay; read by every part of the
// engine.
extern unsigned char drawn[MAX_LINES];        // 1 for a drawn line
extern int freeSides[MAX_BOXES];              // undrawn sides of each box, 0 once it is owned
extern unsigned char freeSideBits[MAX_BOXES]; // the same as bits, as lineSideBit gives them
extern int freeLines;                         // undrawn lines of the board
extern uint64_t positionKey;                  // the keys of the drawn lines, XORed
// The boxes with one free side (boxes that can be taken), and those with two (the boxes of chains
// and loops), as bits by box: word box / 64, bit box % 64; and how many boxes have three or four
// (junctions, once no safe line is left). Kept by play and unplay.
const int BOX_WORDS = (MAX_BOXES + 63) / 64;
extern uint64_t takeableBits[BOX_WORDS];
extern uint64_t chainBits[BOX_WORDS];
extern int junctionBoxes;

// The lowest box that can be taken, or GROUND. Called by the endgame and the choice.
int firstTakeable();

// Every box that can be taken, lowest first, into `boxes` (room for MAX_BOXES); returns how many.
// Called by the endgame's capture decision and the choice, to take them all ahead.
int takeableBoxes(int *boxes);

// Lines on the undo stack (playAhead pushes, undoTo pops); read by whoever plays ahead, to come
// back to where it started.
extern int undoTop;

// The work of one move, in positions looked at by any of the searches: past WORK_BUDGET the
// searches give up or estimate. Set to 0 by the choice at the start of a move, counted up by the
// endgame and the search.
const long WORK_BUDGET = 4000;
extern long work;

// A 64-bit mix of a number (splitmix64), for keys. Called by the position and the endgame.
uint64_t mix(uint64_t z);

// Values by Sprague and Grundy as sets of bits: the bit of a value (none for values above 63),
// and the least value that a set of them lacks, 64 when it lacks none below. Called by the middle
// game and the game of control.
inline uint64_t valueBit(int value) {
    return value < 64 ? uint64_t{1} << value : 0;
}
inline int leastMissing(uint64_t values) {
    int value = 0;
    while (value < 64 && (values >> value & 1) != 0) {
        value++;
    }
    return value;
}

// The game's board as it stands (board.h) loaded as the position, the geometry rebuilt first
// when the size changed; the undo stack emptied. Called by the choice at the start of a move.
void loadPosition();

// The dot (x, y), in the board's own indices from 0, and direction (0 horizontal, 1 vertical) of
// a line. Called by the choice to hand the line back to the game.
void lineDot(int line, int &x, int &y, int &vertical);

// Box `box` has gone to or from one free side (flipTakeable) or two (flipChain): its bit
// flipped. Called by play and unplay.
inline void flipTakeable(int box) {
    takeableBits[box >> 6] ^= uint64_t{1} << (box & 63);
}
inline void flipChain(int box) {
    chainBits[box >> 6] ^= uint64_t{1} << (box & 63);
}

// Draws a free line, or takes a drawn one back: the key, the free lines, the free sides of its
// boxes and the boxes' bits follow. Called by the searches on their way down and up.
inline void play(int line) {
    drawn[line] = 1;
    freeLines--;
    positionKey ^= lineKey[line];
    for (int k = 0; k < 2; k++) {
        const int box = lineBox[line][k];
        if (box == GROUND) {
            continue;
        }
        freeSideBits[box] ^= lineSideBit[line][k];
        const int sides = --freeSides[box];
        if (sides == 2) {
            flipChain(box);
            junctionBoxes--;
        } else if (sides == 1) {
            flipChain(box);
            flipTakeable(box);
        } else if (sides == 0) {
            flipTakeable(box);
        }
    }
}
inline void unplay(int line) {
    drawn[line] = 0;
    freeLines++;
    positionKey ^= lineKey[line];
    for (int k = 0; k < 2; k++) {
        const int box = lineBox[line][k];
        if (box == GROUND) {
            continue;
        }
        freeSideBits[box] ^= lineSideBit[line][k];
        const int sides = ++freeSides[box];
        if (sides == 1) {
            flipTakeable(box);
        } else if (sides == 2) {
            flipTakeable(box);
            flipChain(box);
        } else if (sides == 3) {
            flipChain(box);
            junctionBoxes++;
        }
    }
}

// play, with the line pushed on the undo stack; undoTo takes lines back until `base` are left.
// Called by the endgame and the search.
void playAhead(int line);
void undoTo(int base);

// The box across `line` from `box` (GROUND off the board). Called by chains and the endgame.
inline int across(int line, int box) {
    return lineBox[line][0] == box ? lineBox[line][1] : lineBox[line][0];
}

// The first undrawn side of `box` other than `except`; -1 when there is none. Called by chains,
// the endgame and captureFrom.
inline int freeLineOf(int box, int except) {
    for (unsigned bits = freeSideBits[box]; bits != 0; bits &= bits - 1) {
        const int line = boxLine[box][__builtin_ctz(bits)];
        if (line != except) {
            return line;
        }
    }
    return -1;
}

// A line is safe when it is free and gives no box its third side. Called by the search and the
// choice.
bool isSafe(int line);
bool hasSafeLine();

// Takes, ahead (playAhead), every box that can be taken from the boxes in `seeds` on (a box with
// one free side, and the boxes that its capture leaves with one); returns how many were taken.
// Called by the endgame.
int captureFrom(const int *seeds, int seedCount);

// The lines of `lines` (`count` of them) in groups by the boxes they share: two lines that share a
// box, or are joined through other lines of `lines` that do, are in one group. Each line's group
// into `group`, numbered from 0 in the order of the groups' first lines; returns how many groups.
// Called by the middle game (regions of safe lines) and the game of control (parts).
int groupByBoxes(const int *lines, int count, int *group);

// The geometry forgotten (rebuilt at the next load). Called by resetStrongComputer.
void resetPosition();
