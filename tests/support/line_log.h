// Test support: the lines of a match in the order they were drawn, noted at every frame, and
// the match replayed on a fresh board to see whose computer drew the red ones.
#pragma once

#include "board_fixtures.h"

#include "match/board.h"

#include <vector>

struct DrawnLine {
    Line line;
    Owner owner;
};

// Every line drawn since start(), in order. The match loop draws the human's line at an input
// step and the computer's after the frame is presented, one a pass: a computer line seen at a
// frame came before any human line seen at the same frame.
struct LineLog {
    std::vector<DrawnLine> lines;
    LineCell seen[GRID_CELLS][GRID_CELLS];

    // Forgets every line and takes the board as it is now as seen.
    void start();
    // Notes the lines drawn since the last call. Called at every frame.
    void note();
};

// Replays `log` on an empty board of `size` from the start of the random sequence (the draws of
// a fresh run): each human line drawn as it was, and for each computer line one call of `move`.
// Returns the index in `log` of the first computer line that `move` drew otherwise, or -1 when
// it drew every one of them.
int firstComputerLineNotDrawnBy(const std::vector<DrawnLine> &log, int size, int (*move)());
