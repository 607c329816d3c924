// Test support: the scripted human.
#include "scripted_human.h"

#include "match/board.h"
#include "match/match.h"
#include "render/board_render.h"
#include "shell/input.h"
#include "test_platform.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The most sides drawn of the boxes of the board beside a line.
int mostSidesBeside(const Line &line) {
    int most = 0;
    const int nearX = line.vertical ? line.x - 1 : line.x;
    const int nearY = line.vertical ? line.y : line.y - 1;
    if (boxOnBoard(line.x, line.y)) {
        most = sidesDrawn(line.x, line.y);
    }
    if (boxOnBoard(nearX, nearY)) {
        most = std::max(most, sidesDrawn(nearX, nearY));
    }
    return most;
}

} // namespace

Line chooseLine() {
    Line best = {-1, -1, -1};
    int bestRank = 4;
    for (int y = 0; y <= LATTICE_LAST; y++) {
        for (int x = 0; x <= LATTICE_LAST; x++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (!lineOnBoard(x, y, vertical) || lineOwner(x, y, vertical) != OWNER_NONE) {
                    continue;
                }
                const Line line = {x, y, vertical};
                const int most = mostSidesBeside(line);
                const int rank = most == 3 ? 0 : most < 2 ? 1 : 2;
                if (rank < bestRank) {
                    best = line;
                    bestRank = rank;
                }
            }
        }
    }
    return best;
}

Held heldToward(const Line &line, int cx, int cy) {
    const int farX = line.vertical ? line.x : line.x + 1;
    const int farY = line.vertical ? line.y + 1 : line.y;
    const bool nearFirst =
        std::abs(cx - line.x) + std::abs(cy - line.y) <= std::abs(cx - farX) + std::abs(cy - farY);
    const int standX = nearFirst ? line.x : farX;
    const int standY = nearFirst ? line.y : farY;
    if (cx > standX) {
        return LEFT;
    }
    if (cx < standX) {
        return RIGHT;
    }
    if (cy > standY) {
        return UP;
    }
    if (cy < standY) {
        return DOWN;
    }
    if (line.vertical) {
        return ACTION | (nearFirst ? DOWN : UP);
    }
    return ACTION | (nearFirst ? RIGHT : LEFT);
}

void followStep(Human &human) {
    EXPECT_EQ(prevCursorX, human.cx);
    EXPECT_EQ(prevCursorY, human.cy);
    const Held held = human.holding;
    if (held & ACTION) {
        return;
    }
    const int m = boardMargin;
    const int last = boardLastDot();
    if (held & LEFT) {
        human.cx = std::max(human.cx - 1, m);
    } else if (held & DOWN) {
        human.cy = std::min(human.cy + 1, last);
    } else if (held & UP) {
        human.cy = std::max(human.cy - 1, m);
    } else if (held & RIGHT) {
        human.cx = std::min(human.cx + 1, last);
    }
}

void humanAtFrame(Human &human) {
    if (lastInputTick != human.seenTick) {
        human.seenTick = lastInputTick;
        followStep(human);
    }
    const Line line = chooseLine();
    const Held next = line.x < 0 ? 0 : heldToward(line, human.cx, human.cy);
    if (next != human.holding) {
        holdButtons(next);
        human.holding = next;
    }
}

void startWholeMatch(Human &human, int size) {
    useBoard(size);
    human.seenTick = lastInputTick;
    human.holding = ~0u;
    setTestClock(lastInputTick + 1000);
    setClockStepPerFrame(100);
    setFrameLimit(presentedFrames() + 20000);
    humanAtFrame(human);
}
