// Many whole matches against the real opponent with a random human at the buttons (a seeded
// generator of its own, never rand), every frame checked: the board, the scores and the screen.
#include "board_fixtures.h"
#include "frame_checks.h"
#include "harness.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "render/board_render.h"
#include "shell/input.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Thrown from the frame hook at the first broken rule, to end the soak there.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A human that heads for a random free line and draws it, now and then pressing some random
// buttons instead. It keeps its own idea of the cursor from the steps the match loop takes.
struct RandomHuman {
    std::mt19937 rng;
    int cx = CURSOR_START;
    int cy = CURSOR_START;
    Held holding = ~0u; // unknown until the first press
    Uint32 seenTick = 0;
    Line target = {-1, -1, -1};

    explicit RandomHuman(unsigned seed) : rng(seed), seenTick(lastInputTick) {}

    void pickTarget() {
        std::vector<Line> free;
        for (int x = 0; x <= LATTICE_LAST; x++) {
            for (int y = 0; y <= LATTICE_LAST; y++) {
                for (int vertical = 0; vertical < 2; vertical++) {
                    if (lineOnBoard(x, y, vertical) && lineOwner(x, y, vertical) == OWNER_NONE) {
                        free.push_back({x, y, vertical});
                    }
                }
            }
        }
        target = free.empty() ? Line{-1, -1, -1} : free[rng() % free.size()];
    }

    // Moves the idea of the cursor as a step with `held` did: in move mode the first of Left,
    // Down, Up, Right, stopping at the edge; in line mode not at all.
    void stepTaken(Held held) {
        if (held & ACTION) {
            return;
        }
        const int m = boardMargin;
        const int last = boardLastDot();
        if (held & LEFT) {
            cx = std::max(cx - 1, m);
        } else if (held & DOWN) {
            cy = std::min(cy + 1, last);
        } else if (held & UP) {
            cy = std::max(cy - 1, m);
        } else if (held & RIGHT) {
            cx = std::min(cx + 1, last);
        }
    }

    Held towardTarget() {
        if (cx > target.x) {
            return LEFT;
        }
        if (cx < target.x) {
            return RIGHT;
        }
        if (cy > target.y) {
            return UP;
        }
        if (cy < target.y) {
            return DOWN;
        }
        return ACTION | (target.vertical ? DOWN : RIGHT);
    }

    // At every frame: catches up with a step taken in this pass; what went wrong, if anything.
    std::string catchUp() {
        if (lastInputTick != seenTick) {
            seenTick = lastInputTick;
            if (prevCursorX != cx || prevCursorY != cy) {
                std::ostringstream why;
                why << "the step started at " << prevCursorX << ", " << prevCursorY
                    << " instead of " << cx << ", " << cy;
                return why.str();
            }
            stepTaken(holding);
        }
        return "";
    }

    // Then chooses what to hold for the next step.
    void choose() {
        if (target.x < 0 || lineOwner(target.x, target.y, target.vertical) != OWNER_NONE) {
            pickTarget();
        }
        Held next = 0;
        if (rng() % 8 == 0) {
            next = rng() % 32; // any of Left, Up, Down, Right and the action button
            next = (next & 0xF) | (next & 0x10 ? ACTION : 0);
        } else if (target.x >= 0) {
            next = towardTarget();
        }
        if (next != holding) {
            holdButtons(next);
            holding = next;
        }
    }
};

// Won, lost and tied matches of one board size, from the human's side.
struct Results {
    int won = 0, lost = 0, tied = 0;
};

// What a soak played.
struct SoakRecord {
    int played = 0;
    unsigned frames = 0;
    double seconds = 0;
    Results bySize[3]; // 8, 10, 12
};

// Plays `matches` whole matches, sizes 8, 10 and 12 in turn, every frame checked; no new match
// is started once `budget` seconds have passed (after at least three). The computer's random
// sequence runs on from match to match, as in the program. Fails the test at the first fault.
SoakRecord soak(int matches, double budget) {
    SoakRecord record;
    const auto started = std::chrono::steady_clock::now();
    const Uint32 frameSteps[] = {0, 40, 76, 100, 100, 100, 300};
    std::mt19937 clockRng(7);
    FrameChecker checker;
    for (int match = 0; match < matches; match++) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (match >= 3 && elapsed > budget) {
            break;
        }
        const int size = 8 + 2 * (match % 3);
        const unsigned seed = 1000 + match;
        SCOPED_TRACE("match " + std::to_string(match) + " on " + std::to_string(size) + ", seed " +
                     std::to_string(seed));
        // As the program does before each match: the board emptied, then sized.
        resetBoard();
        boardSize = size;
        boardMargin = (12 - size) / 2;
        const int boxes = size * size;
        // Some matches run across the wrap of the tick counter.
        setTestClock(match % 4 == 3 ? 0xFFFFFFFFu - clockRng() % 20000 : testClockNow() + 500);
        setClockStepPerFrame(0);
        setFrameLimit(presentedFrames() + 100000);

        RandomHuman human(seed);
        checker.beginMatch();
        int finalHuman = -1;
        int finalComputer = -1;
        Uint32 resultTick = 0;
        human.choose();
        setFrameHook([&](unsigned) {
            record.frames++;
            std::string why = checker.check();
            if (why.empty()) {
                why = human.catchUp();
            }
            if (why.empty() && checker.kind() == ScreenKind::Match &&
                (checker.cursorX() != human.cx || checker.cursorY() != human.cy)) {
                why = "the cursor is on " + std::to_string(checker.cursorX()) + ", " +
                      std::to_string(checker.cursorY()) + ", not where the steps took it";
            }
            if (!why.empty()) {
                throw Broken(why + " at frame " + std::to_string(presentedFrames()));
            }
            if (checker.kind() == ScreenKind::Result) {
                finalHuman = humanScore;
                finalComputer = computerScore;
            }
            human.choose();
            advanceTestClock(frameSteps[clockRng() % 7]);
            checker.clockMoved();
            if (checker.kind() == ScreenKind::Result) {
                resultTick = testClockNow();
            }
        });
        try {
            EXPECT_EQ(runMatch(), 0);
        } catch (const Broken &broken) {
            setFrameHook(nullptr);
            ADD_FAILURE() << broken.what();
            return record;
        }
        setFrameHook(nullptr);
        EXPECT_EQ(finalHuman + finalComputer, boxes) << "the board never filled";
        EXPECT_EQ(matchRunning, 0);
        const Uint32 held = testClockNow() - resultTick;
        EXPECT_GE(held, RESULT_HOLD_MS) << "the result was not held";
        if (finalHuman + finalComputer != boxes || matchRunning != 0 || held < RESULT_HOLD_MS) {
            return record;
        }
        Results &results = record.bySize[match % 3];
        (finalHuman > finalComputer   ? results.won
         : finalComputer > finalHuman ? results.lost
                                      : results.tied)++;
        record.played++;
    }
    record.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d matches, %u frames, %.1f s\n", record.played, record.frames, record.seconds);
    for (int i = 0; i < 3; i++) {
        const Results &r = record.bySize[i];
        std::printf("%2d x %-2d: won %d, lost %d, tied %d\n", 8 + 2 * i, 8 + 2 * i, r.won, r.lost,
                    r.tied);
    }
    return record;
}

class SoakTest : public ScreenTest {};

TEST_F(SoakTest, ManyMatchesWithARandomHumanKeepTheBoardAndScoresSound) {
    const SoakRecord record = soak(120, 25.0);
    RecordProperty("matches", record.played);
}

// Too long for every run: its own CTest test, label soak-long, enabled by QUADRILLE_SOAK_LONG.
TEST_F(SoakTest, TenThousandMatchesOnTheRandomSequenceOfOneRun) {
    const SoakRecord record = soak(10000, 1e9);
    EXPECT_EQ(record.played, 10000);
    RecordProperty("matches", record.played);
}

} // namespace
