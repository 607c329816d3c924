// The strong computer's search over safe lines (lines that give no box its third side): while
// few are left, negamax with alpha-beta over them, one line deeper each time while the move's
// budget lasts, each end scored by the endgame that follows.
#pragma once

// With safe lines left: the best lines of the deepest search over them that finished within the
// budget, into `lines` (room for MAX_LINES); with too many safe lines, or no search finished,
// every safe line. Returns how many. Called by the choice, which draws one of them.
int searchSafeLines(int *lines);

// With safe lines left: the value for the side to move of the deepest search over them that
// finished within the budget, into `value`; false when none finished (too many safe lines, or the
// budget ran out first). Called by the choice, to decide whether boxes offered are taken whole.
bool searchValue(int &value);
