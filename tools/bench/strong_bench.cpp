// Times of the strong computer's moves: whole matches on each board size, the strong computer
// choosing for both sides, or for one side against a player that draws a random free line (whose
// gifts make many boxes to take and chains that meet). Reports the mean and the worst move, on the
// clock and in the thread's own processor time (what other programs on the machine do not add to),
// and the most work a move took (src/match/strong/, in the endgame's positions, which
// MOVE_WORK_LIMIT bounds); the worst must stay under 10 ms. Runs on the tests' platform and screen
// (set up by main in render_bench.cpp), whose random sequence runs on from match to match.
#include "harness.h"

#include "match/board.h"
#include "match/opponent.h"
#include "match/strong/choice.h"
#include "match/strong/position.h"
#include "match/strong_computer.h"
#include "match/tally.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

// A random free line of the board.
bool randomLine(int &x, int &y, int &vertical) {
    const int first = boardMargin;
    const int last = LATTICE_LAST - boardMargin;
    int free = 0;
    for (int pass = 0; pass < 2; pass++) {
        int pick = pass == 1 ? sysRandom() % free : -1;
        for (int cx = first; cx <= last; cx++) {
            for (int cy = first; cy <= last; cy++) {
                for (int v = 0; v < 2; v++) {
                    const bool onBoard = v ? cy < last : cx < last;
                    if (!onBoard || isDrawn(lineOwner(cx, cy, v))) {
                        continue;
                    }
                    if (pass == 0) {
                        free++;
                    } else if (pick-- == 0) {
                        x = cx;
                        y = cy;
                        vertical = v;
                        return true;
                    }
                }
            }
        }
        if (free == 0) {
            return false;
        }
    }
    return false;
}

// Matches of the size state.range(0); state.range(1) 0 for the strong computer on both sides,
// 1 against random lines.
void strongComputerMoves(benchmark::State &state) {
    const int size = static_cast<int>(state.range(0));
    const bool againstRandom = state.range(1) == 1;
    resetGameStateKeepingScreen();
    double worst = 0;
    double worstCpu = 0;
    long mostWork = 0;
    double total = 0;
    long moves = 0;
    for (auto _ : state) {
        boardSize = size;
        boardMargin = (12 - size) / 2;
        resetBoard();
        Owner mover = OWNER_HUMAN;
        while (humanScore + computerScore < size * size) {
            int x, y, vertical;
            if (mover == OWNER_HUMAN && againstRandom) {
                randomLine(x, y, vertical);
            } else {
                timespec cpuStart, cpuEnd;
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
                const auto start = std::chrono::steady_clock::now();
                strongComputerChoose(x, y, vertical);
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
                const double cpuMs = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 +
                                     (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
                if (cpuMs > worstCpu) {
                    worstCpu = cpuMs;
                }
                if (work > mostWork) {
                    mostWork = work;
                }
                total += ms;
                moves++;
                if (ms > worst) {
                    worst = ms;
                }
            }
            if (!drawLine(x, y, vertical, mover)) {
                mover = mover == OWNER_HUMAN ? OWNER_COMPUTER : OWNER_HUMAN;
            }
        }
    }
    state.counters["worst_move_ms"] = worst;
    state.counters["worst_move_cpu_ms"] = worstCpu;
    state.counters["mean_move_ms"] = moves ? total / static_cast<double>(moves) : 0;
    state.counters["most_move_work"] = static_cast<double>(mostWork);
    state.counters["move_work_limit"] = static_cast<double>(MOVE_WORK_LIMIT);
    state.SetLabel(againstRandom ? "against random lines" : "strong on both sides");
}
BENCHMARK(strongComputerMoves)
    ->ArgsProduct({{8, 10, 12}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
