// Which computer plays red: the classic one (computer.h), the game's own from the start, or the
// strong one (strong_computer.h), which a player may choose on the desktop, the handheld and the
// page. Both draw one line per call by the same rules; the match loop asks this module.
#pragma once

// 1 when the strong computer plays, 0 for the classic one. Set once by the start-up from the
// platform's choice (sysStrongComputer); read by opponentMove.
extern int strongOpponent;

// Draws one line for the chosen computer: 0 when it claimed a box (it moves again), 1 when the
// turn passes, as computerMove. Called by runMatch once per pass while it is the computer's turn.
int opponentMove();

// The classic computer again, and the strong one's memory cleared. Called by tests.
void resetOpponent();
