// The duel's built-in players for the human's side. Each draws one line for the human on the
// board as it stands (it is the human's turn and a line is free) and returns whether it claimed
// a box. Called by the duel's match loop.
#pragma once

// The classic computer's own choice, drawn for the human.
bool classicPlaysHuman();
// The strong computer's choice for the side to move, drawn for the human.
bool strongPlaysHuman();
// Takes every box offered; else a random line that gives no box its third side; else a random
// line.
bool beginnerPlaysHuman();
// The beginner's rules, plus the long-chain rule (near the end of the safe lines it looks two
// lines ahead for a position where the other side must open the first long chain), double-dealing
// (it hands back the last two boxes of a chain, or four of a loop, when the chains and loops left
// are worth it) and the endgame's usual order (single boxes, chains of two opened in the middle,
// then loops and chains from the smallest).
bool expertPlaysHuman();
