// Test support for the strong computer's endgames: boards drawn as text, and a plain minimax over
// every free line that values small positions with no rule to cut it, to check the engine by.
#pragma once

#include <random>
#include <string>
#include <vector>

// A board of `size` boxes a side with every line drawn (by the human) but those that `art` leaves
// free, in the top left corner of the board; the boxes then complete are the human's. `art` is
// one string a text row: dot rows "+-+ +" ('-' a drawn line, ' ' a free one, every other
// character a dot), and box rows "| |  " between them ('|' a drawn line, ' ' a free one at even
// columns; odd columns are the boxes' insides, free for notes). Lines of the corner that `art`
// does not reach are drawn, as is everything outside it. The scores are those boxes counted.
void drawnBut(int size, const std::vector<std::string> &art);

// The free lines of the board, in the board's order (column by column, horizontal first).
struct FreeLine {
    int x, y, vertical;
};
std::vector<FreeLine> boardFreeLines();

// The value, for the side to move, of the boxes left on the board: the most it can get minus
// what the other side then gets, both playing their best; every free line is tried everywhere,
// with a memo of positions met. At most 24 free lines.
int bruteForceValue();

// The same after drawing free line `line` of boardFreeLines() (from the mover's side: it moves
// on when the line completes a box), without changing the board.
int bruteForceValueOf(const FreeLine &line);

// Whether the side to move wins the game of control on the boxes left: the sides draw lines in
// turn, a side that completes a box draws again, and the side that draws the last line loses
// (it completes a box and has no line left to draw). Every free line is tried everywhere, with a
// memo of positions met. At most 24 free lines.
bool bruteForceControl();

// A corner of `width` x `height` boxes of the 8 x 8 board left free (its sides towards the rest
// of the board drawn), then random safe lines drawn in it, from `random`, until `safeLeft` or
// fewer are left: with none left, an endgame, often with junctions.
void randomEndgame(std::mt19937 &random, int width, int height, int safeLeft = 0);
