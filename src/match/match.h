// The match loop: the human's turn with the cursor and the action button, the hand-over to the
// computer and back, one presented frame per pass.
#pragma once

// 1 while a match is on. Set by runMatch; cleared by the quit button there or by the tally when
// every box is owned.
extern int matchRunning;
// The dot drawn marked by the board renderer; -1 in both for none. Written by runMatch's input
// steps, kept between matches.
extern int markX;
extern int markY;
// The cursor's dot at the start of the latest input step, whose square the board renderer wipes.
// Written by runMatch, kept between matches.
extern int prevCursorX;
extern int prevCursorY;

// The dot where the cursor starts in every match, on every board size.
const int CURSOR_START = 7;

// Plays one match on the board that was just reset and sized; returns 0 when the result has
// been shown or the human quit. Called by the program's outer loop.
int runMatch();

// The module's state back to program start. Called by tests.
void resetMatchState();
