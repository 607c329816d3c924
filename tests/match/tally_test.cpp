// The tally and the end of a match: the scores after each claim, the final frame with its banner,
// and the five seconds it is held, read on the test clock.
#include "board_fixtures.h"
#include "harness.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "render/board_render.h"
#include "shell/input.h"
#include "shell/menu.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The top-left w x h pixels of a sheet region.
SDL_Rect corner(const SDL_Rect &region, int w, int h) {
    return {region.x, region.y, static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

// Whether two regions of a sheet hold the same picture.
bool samePicture(SDL_Surface *sheet, const SDL_Rect &a, const SDL_Rect &b) {
    for (int y = 0; y < a.h; y++) {
        for (int x = 0; x < a.w; x++) {
            if (pixelAt(sheet, a.x + x, a.y + y) != pixelAt(sheet, b.x + x, b.y + y)) {
                return false;
            }
        }
    }
    return true;
}

// Whether the score panels show `computer` and `human` as two-digit numbers.
::testing::AssertionResult showsScores(int computer, int human) {
    const int rows[][2] = {{computer, 30}, {human, 94}};
    for (const auto &row : rows) {
        for (int i = 0; i < 2; i++) {
            const int digit = i == 0 ? row[0] / 10 : row[0] % 10;
            ::testing::AssertionResult shown =
                screenShows(resultSheet, digitCell(digit), 263 + 14 * i, row[1]);
            if (!shown) {
                return shown << " (digit " << digit << " of " << row[0] << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class TallyTest : public ScreenTest {
  protected:
    // Every line of the board drawn but `free`; every box owned but `open`: the first `human` of
    // them in column order by the human, the others by the computer. The scores as the tally
    // would have them.
    void fillBoard(const std::vector<Line> &free, const std::vector<std::pair<int, int>> &open,
                   int human) {
        const int m = boardMargin;
        const int last = boardLastDot();
        for (int x = m; x <= last; x++) {
            for (int y = m; y <= last; y++) {
                LineGrid[x][y].horizontal = x < last ? OWNER_HUMAN : OWNER_NONE;
                LineGrid[x][y].vertical = y < last ? OWNER_COMPUTER : OWNER_NONE;
            }
        }
        for (const Line &line : free) {
            lineOwner(line.x, line.y, line.vertical) = OWNER_NONE;
        }
        for (int x = m; x < last; x++) {
            for (int y = m; y < last; y++) {
                bool isOpen = false;
                for (const auto &box : open) {
                    isOpen = isOpen || (box.first == x && box.second == y);
                }
                BoxGrid[x][y] = isOpen ? OWNER_NONE : human-- > 0 ? OWNER_HUMAN : OWNER_COMPUTER;
            }
        }
        humanScore = 0;
        computerScore = 0;
        for (int x = m; x < last; x++) {
            for (int y = m; y < last; y++) {
                humanScore += BoxGrid[x][y] == OWNER_HUMAN;
                computerScore += BoxGrid[x][y] == OWNER_COMPUTER;
            }
        }
    }

    // Plays one match in which the human holds steps[i] at its i-th input step and then the quit
    // button; each frame moves the test clock on by 100 ms, so every pass on the human's turn
    // takes a step. onFrame sees every presented frame.
    void playSteps(const std::vector<Held> &steps, const std::function<void()> &onFrame) {
        size_t next = 0;
        Uint32 seen = lastInputTick;
        setTestClock(lastInputTick + 1000);
        setClockStepPerFrame(100);
        setFrameLimit(1000);
        holdOnly(steps[0]);
        setFrameHook([&](unsigned) {
            if (lastInputTick != seen) {
                seen = lastInputTick;
                next++;
                if (matchRunning != 0) { // once it is over the player changes nothing
                    holdOnly(next < steps.size() ? steps[next] : QUIT);
                }
            }
            onFrame();
        });
        EXPECT_EQ(runMatch(), 0);
        setFrameHook(nullptr);
    }
};

struct EndRow {
    const char *what;
    bool computerEnds; // the computer draws the last line, else the human
    int human, computer;
    const SDL_Rect *banner;
    Uint32 clockAtEnd; // set when the final frame is shown; 0 leaves the clock alone
};

TEST_F(TallyTest, TheLastClaimShowsTheFinalBoardWithTheBannerOfTheScoresForFiveSeconds) {
    const EndRow rows[] = {
        {"won on the human's line", false, 33, 31, &BANNER_WON, 0},
        {"lost on the human's line", false, 31, 33, &BANNER_LOST, 0},
        {"tie on the human's line", false, 32, 32, &BANNER_TIE, 0},
        {"won on the computer's line", true, 33, 31, &BANNER_WON, 0},
        {"lost on the computer's line", true, 31, 33, &BANNER_LOST, 0},
        {"tie on the computer's line", true, 32, 32, &BANNER_TIE, 0},
        {"the clock wraps during the hold, human's line", false, 32, 32, &BANNER_TIE, 0xFFFFF000u},
        {"the clock wraps during the hold, computer's line", true, 33, 31, &BANNER_WON,
         0xFFFFFFF0u},
    };
    const SDL_Rect *banners[] = {&BANNER_WON, &BANNER_LOST, &BANNER_TIE};
    for (const EndRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetForNextRun();
        useBoard(8);
        // Box (9, 9) is the last one open. Its right side is free; so is its bottom when the
        // human's line is to pass the turn, and the computer takes the box (a draw above 15).
        std::vector<Line> free = {{10, 9, 1}};
        if (row.computerEnds) {
            free.push_back({9, 10, 0});
        }
        fillBoard(free, {{9, 9}}, row.computerEnds ? row.human : row.human - 1);
        scriptRandom({50});
        // To dot (10, 10); then the bottom line, or (the bottom being drawn) the right one.
        const Held last = row.computerEnds ? ACTION | LEFT : ACTION | LEFT | UP;

        unsigned endFrame = 0;
        Uint32 holdStart = 0;
        playSteps({RIGHT, RIGHT, RIGHT, DOWN, DOWN, DOWN, last}, [&]() {
            if (humanScore + computerScore != 64 || endFrame != 0) {
                return;
            }
            endFrame = presentedFrames();
            EXPECT_EQ(humanScore, row.human);
            EXPECT_EQ(computerScore, row.computer);
            EXPECT_TRUE(screenShows(resultSheet, *row.banner, 120, 79));
            for (const SDL_Rect *other : banners) {
                if (!samePicture(resultSheet, *other, *row.banner)) {
                    EXPECT_FALSE(screenShows(resultSheet, *other, 120, 79));
                }
            }
            EXPECT_TRUE(showsScores(row.computer, row.human));
            // The last box and its last line, clear of the cursor on (10, 10). The computer's
            // last line is not yet its latest: that is recorded after the claim.
            const SDL_Rect box = boxRect(9, 9);
            EXPECT_TRUE(screenShows(
                spriteSheet, corner(row.computerEnds ? SPR_BOX_COMPUTER : SPR_BOX_HUMAN, 8, 8),
                box.x, box.y));
            const SDL_Rect line = vlineRect(10, 9);
            EXPECT_TRUE(screenShows(
                spriteSheet, corner(row.computerEnds ? SPR_VLINE_COMPUTER : SPR_VLINE_HUMAN, 5, 8),
                line.x, line.y));
            EXPECT_EQ(lastCpuX + lastCpuY + lastCpuVertical, 0);
            if (row.clockAtEnd != 0) {
                setTestClock(row.clockAtEnd);
            }
            holdStart = testClockNow();
            setClockStepPerFrame(10); // to see when the menu's first step comes
            // Buttons pressed while the result is shown.
            pushKey(SDLK_ESCAPE, true);
            pushButton(15, true);
            pushKey(SDLK_LEFT, true);
            pushButton(14, true);
        });
        ASSERT_NE(endFrame, 0u);
        EXPECT_GE(static_cast<Uint32>(testClockNow() - holdStart), RESULT_HOLD_MS);
        // After the human's line its pass ends with one more frame; after the computer's nothing.
        EXPECT_EQ(presentedFrames(), endFrame + (row.computerEnds ? 0 : 1));
        EXPECT_EQ(matchRunning, 0);
        EXPECT_EQ(InputFlags[INPUT_QUIT], 0) << "input was read after the end";
        SDL_Event waiting[64];
        EXPECT_GE(SDL_PeepEvents(waiting, 64, SDL_PEEKEVENT, SDL_ALLEVENTS), 4);
        EXPECT_EQ(humanScore, row.human);
        EXPECT_EQ(computerScore, row.computer);
        EXPECT_EQ(linesDrawn(), 2 * 8 * 9);
        EXPECT_EQ(randomDraws(), row.computerEnds ? 1u : 0u);
        if (row.computerEnds) {
            EXPECT_EQ(lastCpuX, 10);
            EXPECT_EQ(lastCpuY, 9);
            EXPECT_EQ(lastCpuVertical, 1);
        }
        // The directions let go, the action button held through the banner confirms SMALL at
        // the menu's first step. After the human's line the step that drew it closed with the
        // hold, so the menu waits 76 ms from its end; after the computer's line the human's
        // last step lies five seconds back, and the menu's first pass takes its step.
        pushKey(SDLK_UP, false);
        pushKey(SDLK_LEFT, false);
        EXPECT_EQ(runMenu(), 0);
        const Uint32 menuStep = lastInputTick - (holdStart + RESULT_HOLD_MS);
        if (row.computerEnds) {
            EXPECT_LT(menuStep, 5u) << "the menu's first pass";
        } else {
            EXPECT_GE(menuStep, INPUT_STEP_MS);
            EXPECT_LT(menuStep, INPUT_STEP_MS + 15) << "the first pass that may";
        }
    }
}

TEST_F(TallyTest, AClaimThatLeavesABoxOpenRecountsAndRedrawsTheScoresAndTheMatchGoesOn) {
    useBoard(10);
    matchRunning = 1;
    fillBoard({{5, 5, 1}, {1, 1, 0}}, {{5, 5}, {4, 5}, {1, 1}}, 40);
    humanScore = 7; // recounted from the boxes, whatever it held
    computerScore = 99;
    EXPECT_TRUE(drawLine(5, 5, 1, OWNER_HUMAN));
    EXPECT_EQ(humanScore, 42);
    EXPECT_EQ(computerScore, 57);
    EXPECT_EQ(matchRunning, 1);
    EXPECT_EQ(presentedFrames(), 0u) << "the scores wait for the next frame";
    EXPECT_EQ(clockReads(), 0u);
    EXPECT_TRUE(showsScores(57, 42));
}

// The claim of a board's last box, with the clock starting at `clock` and moving on by `step` at
// each reading.
struct HoldRow {
    int size;
    bool lastBox;
    Uint32 clock, step;
};

TEST_F(TallyTest, TheMatchEndsAtTheClaimOfTheLastBoxOfEachSizeAndWaitsFiveSecondsOnTheClock) {
    const HoldRow rows[] = {
        {8, true, 1000, 1},         {10, true, 1000, 1},
        {12, true, 1000, 1},        {8, false, 1000, 1},
        {12, false, 1000, 1},       {12, true, 0xFFFFF000u, 1},
        {10, true, 0xFFFFFFFFu, 7}, {8, true, 0xFFFFFFFFu - 4999, 1000},
    };
    for (const HoldRow &row : rows) {
        SCOPED_TRACE("board " + std::to_string(row.size) + (row.lastBox ? "" : ", one box open") +
                     ", clock " + std::to_string(row.clock) + " + " + std::to_string(row.step));
        resetTestPlatform();
        useBoard(row.size);
        matchRunning = 1;
        const int last = boardLastDot();
        // The right side of the bottom-right box is free; the top-left box stays open too when
        // the claim is not to end the match.
        std::vector<Line> free = {{last, last - 1, 1}};
        std::vector<std::pair<int, int>> open = {{last - 1, last - 1}};
        if (!row.lastBox) {
            free.push_back({boardMargin, boardMargin, 0});
            open.push_back({boardMargin, boardMargin});
        }
        fillBoard(free, open, 0);
        setTestClock(row.clock);
        setClockStepPerRead(row.step);
        unsigned bannerFrames = 0;
        setFrameHook(
            [&](unsigned) { bannerFrames += screenShows(resultSheet, BANNER_LOST, 120, 79); });
        EXPECT_TRUE(drawLine(last, last - 1, 1, OWNER_HUMAN));
        EXPECT_EQ(humanScore, 1);
        const Uint32 waited = testClockNow() - row.clock;
        if (row.lastBox) {
            EXPECT_EQ(matchRunning, 0);
            EXPECT_EQ(presentedFrames(), 1u);
            EXPECT_EQ(bannerFrames, 1u);
            // Read until a reading is 5000 ms past the first, and not once more.
            EXPECT_GE(waited, RESULT_HOLD_MS + row.step);
            EXPECT_LT(waited, RESULT_HOLD_MS + 2 * row.step);
        } else {
            EXPECT_EQ(matchRunning, 1);
            EXPECT_EQ(presentedFrames(), 0u);
            EXPECT_EQ(clockReads(), 0u);
        }
    }
}

} // namespace
