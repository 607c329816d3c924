// Many whole matches against the real opponent with a random human at the buttons (a seeded
// generator of its own, never rand), the board and the scores checked after every pass.
#include "board_fixtures.h"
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

// How many matches, and the wall-clock time after which no new one is started, so that a slow
// build plays fewer.
const int MATCHES = 120;
const double TIME_BUDGET_S = 25.0;

// Thrown from the frame hook at the first broken rule, to end the soak there.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The board as it was at the previous frame.
struct Snapshot {
    LineCell lines[GRID_CELLS][GRID_CELLS];
    Owner boxes[GRID_CELLS][GRID_CELLS];
};

void takeSnapshot(Snapshot &s) {
    std::copy(&LineGrid[0][0], &LineGrid[0][0] + GRID_CELLS * GRID_CELLS, &s.lines[0][0]);
    std::copy(&BoxGrid[0][0], &BoxGrid[0][0] + GRID_CELLS * GRID_CELLS, &s.boxes[0][0]);
}

// The rules every presented frame must keep; the first one broken, or an empty string.
std::string brokenRule(const Snapshot &before) {
    std::ostringstream why;
    int human = 0;
    int computer = 0;
    int newLines[3] = {0, 0, 0};
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            const Owner box = BoxGrid[x][y];
            if (box < OWNER_NONE || box > OWNER_COMPUTER) {
                why << "box " << x << ", " << y << " holds " << box;
                return why.str();
            }
            if (boxOnBoard(x, y) ? (box > OWNER_NONE) != (sidesDrawn(x, y) == 4)
                                 : box != OWNER_NONE) {
                why << "box " << x << ", " << y << " owned " << box << " with " << sidesDrawn(x, y)
                    << " sides";
                return why.str();
            }
            if (before.boxes[x][y] != OWNER_NONE && before.boxes[x][y] != box) {
                why << "box " << x << ", " << y << " changed owner";
                return why.str();
            }
            human += box == OWNER_HUMAN;
            computer += box == OWNER_COMPUTER;
            for (int vertical = 0; vertical < 2; vertical++) {
                const Owner line = lineOwner(x, y, vertical);
                const Owner was =
                    vertical ? before.lines[x][y].vertical : before.lines[x][y].horizontal;
                if (line < OWNER_NONE || line > OWNER_COMPUTER ||
                    (line != OWNER_NONE && !lineOnBoard(x, y, vertical)) ||
                    (was != OWNER_NONE && was != line)) {
                    why << "line " << x << ", " << y << ", " << vertical << " went from " << was
                        << " to " << line;
                    return why.str();
                }
                if (was == OWNER_NONE) {
                    newLines[line]++;
                }
            }
        }
    }
    if (humanScore != human || computerScore != computer) {
        why << "scores " << humanScore << "-" << computerScore << " for boxes " << human << "-"
            << computer;
        return why.str();
    }
    // One human step and one computer move at most between two frames.
    if (newLines[OWNER_HUMAN] > 1 || newLines[OWNER_COMPUTER] > 1) {
        why << newLines[OWNER_HUMAN] << " human and " << newLines[OWNER_COMPUTER]
            << " computer lines in one frame";
        return why.str();
    }
    return "";
}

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

const SDL_Rect *bannerFor(int human, int computer) {
    return human > computer ? &BANNER_WON : computer > human ? &BANNER_LOST : &BANNER_TIE;
}

class SoakTest : public ScreenTest {};

TEST_F(SoakTest, ManyMatchesWithARandomHumanKeepTheBoardAndScoresSound) {
    const auto started = std::chrono::steady_clock::now();
    const Uint32 frameSteps[] = {0, 40, 76, 100, 100, 100, 300};
    std::mt19937 clockRng(7);
    int played = 0;
    unsigned totalFrames = 0;
    for (int match = 0; match < MATCHES; match++) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (match >= 3 && elapsed > TIME_BUDGET_S) {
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
        Snapshot before;
        takeSnapshot(before);
        bool ended = false;
        Uint32 endTick = 0;
        const SDL_Rect *banner = nullptr;
        human.choose();
        setFrameHook([&](unsigned) {
            totalFrames++;
            std::string why = brokenRule(before);
            if (why.empty()) {
                why = human.catchUp();
            }
            const bool full = humanScore + computerScore == boxes;
            if (why.empty() && !full) {
                const SDL_Rect cursor = cursorRect(human.cx, human.cy);
                if (!screenShows(spriteSheet, SPR_CURSOR, cursor.x, cursor.y)) {
                    why = "no cursor on the screen at " + std::to_string(human.cx) + ", " +
                          std::to_string(human.cy);
                }
            }
            if (why.empty() && full && !ended) {
                ended = true;
                endTick = testClockNow();
                banner = bannerFor(humanScore, computerScore);
                if (!screenShows(resultSheet, *banner, 120, 79)) {
                    why = "the final frame does not show the banner of its scores";
                }
            }
            if (!why.empty()) {
                throw Broken(why + " at frame " + std::to_string(presentedFrames()));
            }
            human.choose();
            takeSnapshot(before);
            advanceTestClock(frameSteps[clockRng() % 7]);
        });
        try {
            EXPECT_EQ(runMatch(), 0);
        } catch (const Broken &broken) {
            setFrameHook(nullptr);
            FAIL() << broken.what();
        }
        setFrameHook(nullptr);
        ASSERT_TRUE(ended) << "the board never filled";
        ASSERT_EQ(matchRunning, 0);
        ASSERT_EQ(humanScore + computerScore, boxes);
        for (int x = boardMargin; x < boardLastDot(); x++) {
            for (int y = boardMargin; y < boardLastDot(); y++) {
                ASSERT_GT(BoxGrid[x][y], OWNER_NONE) << x << ", " << y;
                ASSERT_EQ(sidesDrawn(x, y), 4) << x << ", " << y;
            }
        }
        ASSERT_GE(static_cast<Uint32>(testClockNow() - endTick), RESULT_HOLD_MS);
        played++;
    }
    std::printf("%d matches, %u frames, %.1f s\n", played, totalFrames,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    RecordProperty("matches", played);
}

} // namespace
