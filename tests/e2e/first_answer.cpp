// Tells the window tests how to see which computer plays: the first line of an 8 x 8 board, in
// row order, to which the classic computer and the strong one answer differently at the start
// of a run (the C library's never-seeded draws, as the program makes them), and both answers.
// Run by strong_computer_test.sh; prints three lines, each "h X Y" or "v X Y" after a name:
//
//   human v 2 2
//   classic h 7 4
//   strong h 2 2
//
// Exits 1 when the two computers answer every first line alike.
#include "board_fixtures.h"

#include "match/board.h"
#include "match/computer.h"
#include "match/strong_computer.h"
#include "platform/c_random.h"

#include <cstdio>

namespace {

const int SIZE = 8;

// The line `move` answers with to the human's `line` on an empty board, at a run's first draw.
Line answer(const Line &line, int (*move)()) {
    useBoard(SIZE);
    resetCRandom();
    resetComputerState();
    resetStrongComputer();
    drawLine(line.x, line.y, line.vertical, OWNER_HUMAN);
    move();
    return {lastCpuX, lastCpuY, lastCpuVertical};
}

void print(const char *name, const Line &line) {
    std::printf("%s %c %d %d\n", name, line.vertical ? 'v' : 'h', line.x, line.y);
}

} // namespace

int main() {
    useBoard(SIZE);
    for (int y = 0; y < GRID_CELLS; y++) {
        for (int x = 0; x < GRID_CELLS; x++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (!lineOnBoard(x, y, vertical)) {
                    continue;
                }
                const Line line = {x, y, vertical};
                const Line classic = answer(line, computerMove);
                const Line strong = answer(line, strongComputerMove);
                if (!(classic == strong)) {
                    print("human", line);
                    print("classic", classic);
                    print("strong", strong);
                    return 0;
                }
            }
        }
    }
    std::fprintf(stderr, "first_answer: both computers answer every first line alike\n");
    return 1;
}
