// The computer opponent (red): completes a three-sided box when it sees one, else draws a random
// line that leaves the box below or to the right of it safe, else the first free line.
#pragma once

// The box stage overlooks every box when its draw rand() % 100 is this or less (16 in 100).
const int CPU_OVERLOOK_LIMIT = 15;
// The random stage gives up when its count of failed tries exceeds this (after 201 tries).
const int CPU_RANDOM_TRY_LIMIT = 200;

// The computer's latest line: the dot holding it and 0 for its horizontal, 1 for its vertical
// line. Written only by placeComputerLine, kept between matches; read by the board renderer.
extern int lastCpuX;
extern int lastCpuY;
extern int lastCpuVertical;

// Draws one line for the computer. Returns 0 when it claimed a box (the computer moves again),
// 1 when it did not (the turn passes); with no free line on the board it draws nothing and
// returns 1. Called by runMatch once per pass while it is the computer's turn.
int computerMove();

// The box stage: one draw, then the first box in column order with exactly three sides gets its
// fourth. Returns -1 when it drew nothing, else 1 (its line always claims). Called by
// computerMove.
int computerTakeBox();

// Stores a computer line, runs the claim step beside it and records it as the latest line;
// true when a box was claimed. Called by the three stages of computerMove.
bool placeComputerLine(int x, int y, int vertical);

// The latest-line record back to program start. Called by tests.
void resetComputerState();
