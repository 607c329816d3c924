// Times of the match on the 12 x 12 board: one pass of the real match loop (input step,
// drawBoard, cursor, flip) and one computer move in its worst case, 201 failed random tries and
// then the fallback scan. Runs on the tests' platform: its frame hook steers the loop.
#include "harness.h"

#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "shell/input.h"

#include <benchmark/benchmark.h>

namespace {

// Every line of the 12 x 12 board drawn but the horizontal lines of the last column, and every
// box owned but those of that column: each of them has its top and bottom free, so no box has
// three sides, every random try fails, and the fallback scan finds its line only in the last
// column, at H(11, 0).
void lateLargeBoard() {
    resetBoard();
    boardSize = 12;
    boardMargin = 0;
    for (int x = 0; x <= 12; x++) {
        for (int y = 0; y <= 12; y++) {
            LineGrid[x][y] = {x < 11 ? ((x + y) % 2 ? OWNER_HUMAN : OWNER_COMPUTER) : OWNER_NONE,
                              y < 12 ? ((x * y) % 3 ? OWNER_COMPUTER : OWNER_HUMAN) : OWNER_NONE};
        }
    }
    for (int x = 0; x < 11; x++) {
        for (int y = 0; y < 12; y++) {
            BoxGrid[x][y] = (x + y) % 2 ? OWNER_HUMAN : OWNER_COMPUTER;
        }
    }
    humanScore = 66;
    computerScore = 66;
}

void holdKey(SDLKey press) {
    for (SDLKey key : {SDLK_LEFT, SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_ESCAPE, SDLK_SPACE}) {
        pushKey(key, false);
    }
    pushKey(press, true);
}

// One pass of runMatch per iteration, each taking an input step that moves the cursor one dot
// left or right; on an empty board (0) or on the late board above (1), with 132 boxes and 300
// lines to draw. The frame hook ends each iteration and, when the run is over, holds the quit
// button for the next step.
void matchPass(benchmark::State &state) {
    resetTestPlatform();
    resetInputState();
    if (state.range(0) == 0) {
        resetBoard();
        boardSize = 12;
        boardMargin = 0;
    } else {
        lateLargeBoard();
    }
    setTestClock(1000);
    setClockStepPerFrame(100); // every pass may take a step
    setFrameLimit(~0u);
    bool left = true;
    holdKey(SDLK_LEFT);
    setFrameHook([&](unsigned) {
        if (!state.KeepRunning()) {
            holdKey(SDLK_ESCAPE);
            return;
        }
        left = !left;
        holdKey(left ? SDLK_LEFT : SDLK_RIGHT);
    });
    runMatch();
    setFrameHook(nullptr);
    state.SetLabel(state.range(0) ? "late board" : "empty board");
}
BENCHMARK(matchPass)->Arg(0)->Arg(1);

void computerMoveWorstCase(benchmark::State &state) {
    resetTestPlatform();
    lateLargeBoard();
    matchRunning = 1;
    // Once untimed: the move must be the one this board is built for.
    const unsigned draws = randomDraws();
    if (computerMove() != 1 || LineGrid[11][0].horizontal != OWNER_COMPUTER ||
        randomDraws() - draws != 1 + 3 * 201) {
        state.SkipWithError("the board does not lead the computer to its fallback scan");
        return;
    }
    for (auto _ : state) {
        LineGrid[11][0].horizontal = OWNER_NONE;
        benchmark::DoNotOptimize(computerMove());
    }
    LineGrid[11][0].horizontal = OWNER_NONE;
}
BENCHMARK(computerMoveWorstCase);

} // namespace
