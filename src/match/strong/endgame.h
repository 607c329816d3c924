// The strong computer's endgames: positions with no box to take and no safe line, where every
// free line lies in a chain or a loop and the side to move must open one. Their values for the
// side to move, the best lines to open, and, with boxes to take, the decision between taking them
// all and handing the last two (four of a loop) back.
#pragma once

// Whether endgames with junctions (boxes where chains meet) are searched on the board itself
// (the move's own choice) or valued by their chains' lengths alone (at the ends of the search
// over safe lines, which are many). Set by the choice and the search.
extern bool searchJunctions;

// The value of the current position, an endgame, for the side to move: boxes it gets minus boxes
// the other side gets, of those left. Called by the search at its ends, and by the capture
// decision.
int endgameValue();

// The work that one exact search of an endgame may take on the 8 x 8 board (see WORK_BUDGET)
// before the endgame falls back to its estimate; on larger boards, whose positions cost more to
// look at, as much less as they have more boxes (endgameBudget).
const long ENDGAME_BUDGET = 25000;

// ENDGAME_BUDGET for the board of the current position. Called by the endgame and the search.
long endgameBudget();

// The value of the current position for the side to move, searched only as far as the window
// from `alpha` to `beta` needs (-INF and INF for the whole value): where the exact search
// finishes within `budget` work (`exact` then true), a value at or below `alpha` is at least the
// exact one, a value at or above `beta` at most it, and one between them is exact; else the
// estimate by the chains' lengths alone (endgameValue without the search of junctions), on the
// side that the game of control gives it where chains meet. Either way the call takes at most
// `budget` + 1 work, and the estimate's game of control at most CONTROL_BUDGET (control.h) more.
// The position must be an endgame, or boxes to take that leave one once they are all taken. A
// budget of 1 looks the position up in the table of endgame values and no further (the cheapest
// exact answer, for the many ends of a search); a narrow window costs far less than the whole
// value. Called by the search at its ends, whose own window is all that it needs, and by the
// tests.
int endgameBoundWithin(long budget, int alpha, int beta, bool &exact);

// Whether the line that endgameCaptureLine or endgameBestOpenings chose last was chosen by exact
// values. Read by the tests and the duel's measurements.
extern bool endgameWasExact;

// With boxes to take: the next line of taking them all, or of taking all but the last two (four)
// and handing those back, whichever is worth more for the rest of the match; the decision is kept
// for the rest of the turn. Called by the choice.
int endgameCaptureLine();

// Both decided by the exact search when it finishes within endgameBudget(), else by the estimate
// (with the room it has alone: a move's work is at most endgameBudget() more than before).
//
// In an endgame: the opening lines of the chains and loops worth most, into `lines` (room for
// MAX_LINES); returns how many. Called by the choice, which draws one of them.
int endgameBestOpenings(int *lines);

// The values kept from move to move forgotten, and the capture decision. Called by
// resetStrongComputer.
void resetEndgame();
