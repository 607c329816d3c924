// Whole matches: a scripted human plays on the console's buttons against the real opponent, on
// the library's own random sequence, on every board size, until the result has been shown.
#include "board_fixtures.h"
#include "harness.h"
#include "scripted_human.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/tally.h"
#include "render/board_render.h"
#include "shell/input.h"
#include "shell/lifecycle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What one match left behind.
struct MatchRecord {
    bool ended = false;
    int human = -1, computer = -1; // the scores on the final frame
    const SDL_Rect *banner = nullptr;
    Uint32 endTick = 0;
    unsigned frames = 0;
};

const SDL_Rect *bannerFor(int human, int computer) {
    return human > computer ? &BANNER_WON : computer > human ? &BANNER_LOST : &BANNER_TIE;
}

// Plays a whole match of `size` with the scripted human, every pass 100 ms on the test clock.
MatchRecord playWholeMatch(int size) {
    MatchRecord record;
    Human human;
    startWholeMatch(human, size);
    const int boxes = size * size;
    setFrameHook([&](unsigned) {
        record.frames++;
        if (!record.ended && humanScore + computerScore == boxes) {
            record.ended = true;
            record.human = humanScore;
            record.computer = computerScore;
            record.endTick = testClockNow();
            for (const SDL_Rect *banner : {&BANNER_WON, &BANNER_LOST, &BANNER_TIE}) {
                if (screenShows(resultSheet, *banner, 120, 79)) {
                    record.banner = banner;
                }
            }
            // Whichever banner shows, it must be that of the scores.
            if (!screenShows(resultSheet, *bannerFor(humanScore, computerScore), 120, 79)) {
                record.banner = nullptr;
            }
        }
        humanAtFrame(human);
    });
    EXPECT_EQ(runMatch(), 0);
    setFrameHook(nullptr);
    return record;
}

// The final state of a match played to its end.
void expectFinished(const MatchRecord &record, int size) {
    EXPECT_EQ(matchRunning, 0);
    ASSERT_TRUE(record.ended) << "the board never filled";
    int human = 0;
    int computer = 0;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            const bool onBoard = boxOnBoard(x, y);
            const Owner box = BoxGrid[x][y];
            if (onBoard) {
                EXPECT_GT(box, OWNER_NONE) << "box " << x << ", " << y << " has no owner";
                EXPECT_EQ(sidesDrawn(x, y), 4) << "box " << x << ", " << y;
            } else {
                EXPECT_EQ(box, OWNER_NONE) << "box " << x << ", " << y << " is off the board";
            }
            human += box == OWNER_HUMAN;
            computer += box == OWNER_COMPUTER;
            for (int vertical = 0; vertical < 2; vertical++) {
                if (!lineOnBoard(x, y, vertical)) {
                    EXPECT_EQ(lineOwner(x, y, vertical), OWNER_NONE) << x << ", " << y;
                }
            }
        }
    }
    EXPECT_EQ(human + computer, size * size);
    EXPECT_EQ(humanScore, human);
    EXPECT_EQ(computerScore, computer);
    EXPECT_EQ(record.human, human);
    EXPECT_EQ(record.computer, computer);
    EXPECT_EQ(record.banner, bannerFor(human, computer))
        << "human " << human << ", computer " << computer;
    EXPECT_GE(static_cast<Uint32>(testClockNow() - record.endTick), RESULT_HOLD_MS);
}

class WholeMatchTest : public ScreenTest {};

TEST_F(WholeMatchTest, AScriptedHumanPlaysEverySizeToTheResult) {
    // One run of the program: three matches in a row on the same random sequence.
    for (int size : {8, 10, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        const unsigned drawsBefore = randomDraws();
        const MatchRecord record = playWholeMatch(size);
        expectFinished(record, size);
        EXPECT_GT(randomDraws(), drawsBefore) << "the computer never moved";
        RecordProperty("result" + std::to_string(size),
                       std::to_string(record.human) + "-" + std::to_string(record.computer));
        std::printf("%dx%d: human %d, computer %d in %u frames\n", size, size, record.human,
                    record.computer, record.frames);
    }
}

TEST_F(WholeMatchTest, TheStrongComputerPlaysEverySizeToTheResult) {
    // The same scripted human, who keeps to safe lines as a beginner does, against the strong
    // computer through the real match loop: every match ends with the result shown, and the
    // strong computer wins them all, which the classic one does not.
    strongOpponent = 1;
    for (int size : {8, 10, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        const MatchRecord record = playWholeMatch(size);
        expectFinished(record, size);
        EXPECT_GT(record.computer, record.human);
        std::printf("%dx%d against the strong computer: human %d, computer %d\n", size, size,
                    record.human, record.computer);
    }
}

TEST_F(WholeMatchTest, TwoRunsOfTheSameGameEndTheSame) {
    LineCell first[GRID_CELLS][GRID_CELLS];
    Owner firstBoxes[GRID_CELLS][GRID_CELLS];
    unsigned firstDraws = 0;
    for (int run = 0; run < 2; run++) {
        resetForNextRun();
        const MatchRecord record = playWholeMatch(10);
        expectFinished(record, 10);
        if (run == 0) {
            std::copy(&LineGrid[0][0], &LineGrid[0][0] + GRID_CELLS * GRID_CELLS, &first[0][0]);
            std::copy(&BoxGrid[0][0], &BoxGrid[0][0] + GRID_CELLS * GRID_CELLS, &firstBoxes[0][0]);
            firstDraws = randomDraws();
            continue;
        }
        EXPECT_EQ(randomDraws(), firstDraws);
        for (int x = 0; x < GRID_CELLS; x++) {
            for (int y = 0; y < GRID_CELLS; y++) {
                EXPECT_EQ(LineGrid[x][y].horizontal, first[x][y].horizontal) << x << ", " << y;
                EXPECT_EQ(LineGrid[x][y].vertical, first[x][y].vertical) << x << ", " << y;
                EXPECT_EQ(BoxGrid[x][y], firstBoxes[x][y]) << x << ", " << y;
            }
        }
    }
}

// The frame a whole SMALL match of a fresh run ends on (the banner's first frame), played one
// input step at a time: the human decides only on a still board (the computer's replies come one
// a frame, so a frame equal to the one before means it has finished), holds the keys for exactly
// one step, then lets go. tests/web/browser_test.py plays the same way on the page and compares
// its canvas with the same picture: the browser must play this very game. After a deliberate
// change of the game's look or play, remake the picture with
//   QUADRILLE_WRITE_REFERENCE=1 ctest --test-dir build/test -R StepByStep
// and commit tests/web/small-match-end.bmp.
TEST_F(WholeMatchTest, ASmallMatchPlayedStepByStepEndsOnTheReferenceFrame) {
    useBoard(8);
    Human human;
    human.seenTick = lastInputTick;
    setTestClock(lastInputTick + 1000);
    setClockStepPerFrame(17); // about the browser's 60 animation frames a second
    setFrameLimit(presentedFrames() + 100000);
    std::vector<Uint8> previous;
    SDL_Surface *bannerFrame = nullptr;
    unsigned actions = 0;
    setFrameHook([&](unsigned) {
        const Uint8 *pixels = static_cast<const Uint8 *>(screen->pixels);
        const size_t bytes = static_cast<size_t>(screen->pitch) * screen->h;
        const bool still =
            previous.size() == bytes && std::memcmp(previous.data(), pixels, bytes) == 0;
        previous.assign(pixels, pixels + bytes);
        if (bannerFrame != nullptr) {
            return;
        }
        if (humanScore + computerScore == 64) {
            bannerFrame = copyScreen();
            EXPECT_TRUE(screenShows(resultSheet, *bannerFor(humanScore, computerScore), 120, 79));
            return;
        }
        if (lastInputTick != human.seenTick) {
            human.seenTick = lastInputTick;
            if (human.holding != 0) {
                followStep(human);
                human.holding = 0;
                holdOnly(0);
            }
        } else if (human.holding == 0 && still) {
            const Line line = chooseLine();
            ASSERT_GE(line.x, 0) << "no free line, yet the board is not full";
            human.holding = heldToward(line, human.cx, human.cy);
            holdOnly(human.holding);
            actions++;
        }
    });
    EXPECT_EQ(runMatch(), 0);
    setFrameHook(nullptr);
    ASSERT_NE(bannerFrame, nullptr) << "the board never filled";
    std::printf("8x8 step by step: human %d, computer %d after %u actions\n", humanScore,
                computerScore, actions);

    const char *reference = QUADRILLE_SMALL_MATCH_END;
    if (std::getenv("QUADRILLE_WRITE_REFERENCE") != nullptr) {
        ASSERT_EQ(SDL_SaveBMP(bannerFrame, reference), 0) << reference << ": " << SDL_GetError();
        std::printf("wrote %s\n", reference);
    }
    SDL_Surface *file = SDL_LoadBMP(reference);
    ASSERT_NE(file, nullptr) << reference << ": " << SDL_GetError();
    SDL_Surface *expected = SDL_ConvertSurface(file, screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(file);
    ASSERT_NE(expected, nullptr) << SDL_GetError();
    int differing = 0;
    std::string first;
    for (int y = 0; y < SCREEN_H; y++) {
        for (int x = 0; x < SCREEN_W; x++) {
            if (pixelAt(bannerFrame, x, y) != pixelAt(expected, x, y)) {
                if (differing++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ from " << reference << ", the first at " << first
                            << "; the frame is in " << saveSurface(bannerFrame, "small-match-end");
    SDL_FreeSurface(expected);
    SDL_FreeSurface(bannerFrame);
}

} // namespace
