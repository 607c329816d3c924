// A quick tap counts once: the game's real event reads and input slots, with key events handed
// on as the desktop's event filter hands them, and input steps taken every fifth pass, as the
// game takes them at 60 passes a second (one step per 76 ms or a little more).
#include "platform/key_taps.h"
#include "shell/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int STEP_EVERY = 5; // passes from one input step to the next
const int PASSES = 40;    // passes played in each case

class KeyTapsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        resetInputState();
        resetTaps();
    }
    void TearDown() override { SDL_Quit(); }
};

// A keyboard event as the platform's filter lets it reach the game, or keeps it back.
void keyboard(SDLKey sym, bool down) {
    if (down ? tapsPress(sym) : tapsRelease(sym)) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sym;
        SDL_PushEvent(&event);
    }
}

// What the game made of Down pressed and let go between its passes.
struct Played {
    int stepsSawDown = 0;     // input steps that found Down held
    int readsHeldAfterUp = 0; // reads of events after the last release that left Down held
    int heldPastNextStep = 0; // of which came after the first input step past that release
};

// Plays PASSES passes. Each reads the events, takes an input step on every fifth pass (noting
// whether Down is held), and ends as the platform ends a pass: the keyboard read (Down pressed
// after each pass of `presses`, let go after each of `releases`; a press and a release after
// the same pass reach the game together), then the releases kept back handed on.
Played play(const std::vector<int> &presses, const std::vector<int> &releases) {
    Played played;
    const int lastRelease = releases.back();
    bool stepPastRelease = false;
    for (int pass = 0; pass < PASSES; pass++) {
        pollInput();
        const bool held = InputFlags[INPUT_DOWN] == 1;
        if (pass > lastRelease && held) {
            played.readsHeldAfterUp++;
            played.heldPastNextStep += stepPastRelease ? 1 : 0;
        }
        if (pass % STEP_EVERY == 0) {
            played.stepsSawDown += held ? 1 : 0;
            lastInputTick += 84;
            stepPastRelease = stepPastRelease || pass > lastRelease;
        }
        for (int p : presses) {
            if (p == pass) {
                keyboard(SDLK_DOWN, true);
            }
        }
        for (int r : releases) {
            if (r == pass) {
                keyboard(SDLK_DOWN, false);
            }
        }
        tapsRead(false);
    }
    return played;
}

// A tap shorter than the time between two steps, however it falls between them, down to a
// press and its release read together: one step sees it, and no later one.
TEST_F(KeyTapsTest, ATapActsOnceWhereverItFallsBetweenSteps) {
    for (int offset = 0; offset < STEP_EVERY; offset++) {
        for (int length = 0; length < STEP_EVERY; length++) {
            SCOPED_TRACE(::testing::Message() << "pressed after pass " << 10 + offset << ", held "
                                              << length << " passes");
            resetInputState();
            resetTaps();
            const Played played = play({10 + offset}, {10 + offset + length});
            EXPECT_EQ(played.stepsSawDown, 1);
            EXPECT_EQ(played.heldPastNextStep, 0);
        }
    }
}

// A key held over one step or more repeats at each step, as the game's own rule has it, and is
// let go at once: the first read after its release finds it up.
TEST_F(KeyTapsTest, AHeldKeyRepeatsAtEveryStepAndStopsAtOnce) {
    const struct {
        int pressAfter, releaseAfter, steps;
    } holds[] = {{10, 16, 1}, {9, 16, 2}, {10, 21, 2}, {9, 26, 4}};
    for (const auto &hold : holds) {
        SCOPED_TRACE(::testing::Message()
                     << "held from pass " << hold.pressAfter << " to " << hold.releaseAfter);
        resetInputState();
        resetTaps();
        const Played played = play({hold.pressAfter}, {hold.releaseAfter});
        EXPECT_EQ(played.stepsSawDown, hold.steps);
        EXPECT_EQ(played.readsHeldAfterUp, 0);
    }
}

// Two taps: each acts once when a step comes between them, even when the second comes before
// the first one's release was handed on; two taps within one step's time act once.
TEST_F(KeyTapsTest, TwoTapsActOnceEachWhenAStepComesBetween) {
    const struct {
        std::vector<int> presses, releases;
        int steps;
    } cases[] = {
        {{11, 16}, {11, 16}, 2}, // read together each, a step (pass 15) between them
        {{14, 15}, {14, 15}, 2}, // the second pressed as the first's step is taken
        {{11, 12}, {11, 12}, 1}, // both before the same step
        {{11, 13}, {12, 14}, 1},
    };
    for (const auto &taps : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "taps after passes " << taps.presses[0] << " and " << taps.presses[1]);
        resetInputState();
        resetTaps();
        const Played played = play(taps.presses, taps.releases);
        EXPECT_EQ(played.stepsSawDown, taps.steps);
        EXPECT_EQ(played.heldPastNextStep, 0);
    }
}

// A tap, then the key pressed again before the tap's release was handed on and held: the game
// never hears it go up in between, so the key repeats at every step until it is let go.
TEST_F(KeyTapsTest, AKeyPressedAgainBeforeItsTapWasHandedOnRepeatsWhileHeld) {
    const struct {
        std::vector<int> presses, releases;
        int steps;
    } cases[] = {
        {{11, 12}, {11, 33}, 4}, // tapped, pressed again after the next pass, steps 15 to 30
        {{11, 14}, {11, 33}, 4}, // pressed again just before the step that sees the tap
        {{14, 15}, {14, 33}, 4}, // pressed again once that step has seen the tap
        {{11, 13}, {12, 25}, 3}, // a longer tap, pressed again, held over steps 15 to 25
    };
    for (const auto &keys : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "tapped after pass " << keys.presses[0] << ", pressed again after pass "
                     << keys.presses[1] << " and held to pass " << keys.releases[1]);
        resetInputState();
        resetTaps();
        const Played played = play(keys.presses, keys.releases);
        EXPECT_EQ(played.stepsSawDown, keys.steps);
        EXPECT_EQ(played.readsHeldAfterUp, 0);
    }
}

// While the game only waits (the result's hold) it reads no keys: a tap made then reaches it
// as a press and a release together and does nothing, as does one whose release was kept back
// when the wait began.
TEST_F(KeyTapsTest, ATapDuringAWaitIsNotKeptForLater) {
    keyboard(SDLK_SPACE, true);
    keyboard(SDLK_SPACE, false);
    tapsRead(false);
    keyboard(SDLK_DOWN, true);
    tapsRead(true);
    keyboard(SDLK_DOWN, false);
    tapsRead(true);
    pollInput();
    EXPECT_EQ(InputFlags[INPUT_ACTION], 0);
    EXPECT_EQ(InputFlags[INPUT_DOWN], 0);
}

} // namespace
