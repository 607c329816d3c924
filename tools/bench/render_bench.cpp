// Times of one frame's drawing on SDL's dummy 320 x 240 screen: drawBoard on an empty and on a
// full 12 x 12 board, drawScores, and one opaque copy of the whole board background, which is
// what any frame would cost if it were redrawn from scratch.
#include "harness.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "render/board_render.h"
#include "render/score_display.h"
#include "shell/lifecycle.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

void showBackground() {
    SDL_Rect whole = {0, 0, SCREEN_W, SCREEN_H};
    SDL_BlitSurface(boardImage, nullptr, screen, &whole);
}

// A fresh 12 x 12 match: no lines, no boxes, the cursor where it starts.
void startLargeBoard() {
    resetBoard();
    boardSize = 12;
    boardMargin = 0;
    markX = -1;
    markY = -1;
    prevCursorX = CURSOR_START;
    prevCursorY = CURSOR_START;
    showBackground();
}

// The end of a 12 x 12 match: every line drawn, every box owned, a dot marked.
void fillLargeBoard() {
    for (int x = 0; x <= 12; x++) {
        for (int y = 0; y <= 12; y++) {
            LineGrid[x][y] = {x < 12 ? ((x + y) % 2 ? OWNER_HUMAN : OWNER_COMPUTER) : OWNER_NONE,
                              y < 12 ? ((x * y) % 3 ? OWNER_COMPUTER : OWNER_HUMAN) : OWNER_NONE};
        }
    }
    for (int x = 0; x < 12; x++) {
        for (int y = 0; y < 12; y++) {
            BoxGrid[x][y] = (x + y) % 2 ? OWNER_HUMAN : OWNER_COMPUTER;
        }
    }
    lastCpuX = 5;
    lastCpuY = 5;
    lastCpuVertical = 1;
    markX = 4;
    markY = 4;
}

void drawBoardEmpty(benchmark::State &state) {
    startLargeBoard();
    for (auto _ : state) {
        drawBoard();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawBoardEmpty);

void drawBoardFull(benchmark::State &state) {
    startLargeBoard();
    fillLargeBoard();
    for (auto _ : state) {
        drawBoard();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawBoardFull);

// Five glyphs, the most two scores of one match can need (three and two digits).
void drawScoresFiveGlyphs(benchmark::State &state) {
    startLargeBoard();
    computerScore = 100;
    humanScore = 44;
    for (auto _ : state) {
        drawScores();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawScoresFiveGlyphs);

void wholeBackgroundCopy(benchmark::State &state) {
    for (auto _ : state) {
        showBackground();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(wholeBackgroundCopy);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    resetGameState();
    startScreen();
    if (screen == nullptr || boardImage == nullptr || spriteSheet == nullptr ||
        resultSheet == nullptr) {
        std::fprintf(stderr, "no dummy screen or pictures: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopScreen();
    return 0;
}
