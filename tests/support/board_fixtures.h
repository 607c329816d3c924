// Test support for the match's tests: the buttons a scripted player holds, pressed as keys or on
// the console's buttons; lines of the lattice; boards of a size with sides drawn by hand.
#pragma once

#include "harness.h"

#include "match/board.h"
#include "shell/input.h"

#include <ostream>

// The buttons held at one input step, one bit per input slot.
typedef unsigned Held;
const Held LEFT = 1u << INPUT_LEFT;
const Held UP = 1u << INPUT_UP;
const Held DOWN = 1u << INPUT_DOWN;
const Held RIGHT = 1u << INPUT_RIGHT;
const Held QUIT = 1u << INPUT_QUIT;
const Held ACTION = 1u << INPUT_ACTION;
const Held ALL_DIRECTIONS = LEFT | UP | DOWN | RIGHT;

// Releases every button and presses those of `held`, as the next poll will see them.
void holdOnly(Held held);
// The same on the console's buttons of the first joystick.
void holdButtons(Held held);

// One line of the lattice: the horizontal (0) or vertical (1) line from dot (x, y).
struct Line {
    int x, y, vertical;
    bool operator==(const Line &o) const { return x == o.x && y == o.y && vertical == o.vertical; }
};
std::ostream &operator<<(std::ostream &out, const Line &line);

// The owner code of a line, to read or write.
Owner &ownerOf(const Line &line);
// The computer's latest line as recorded.
Line latestComputerLine();

// Whether a line, or box (x, y), lies on the board of the current size.
bool lineOnBoard(int x, int y, int vertical);
bool boxOnBoard(int x, int y);
// How many of the four sides of box (x, y) are drawn.
int sidesDrawn(int x, int y);
// How many lines of the whole lattice are drawn, by either player.
int linesDrawn();

// An empty board of `size` boxes a side.
void useBoard(int size);
// Draws the sides of box (x, y) named in `sides` ("tlrb": top, left, right, bottom).
void drawSides(int x, int y, const char *sides, Owner owner = OWNER_HUMAN);

// The test platform, the inputs and the computer's record back to program start, and no event
// left queued: the next match as a new run of the program plays it, the board left to the test.
void resetForNextRun();
