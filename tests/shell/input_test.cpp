// Keys and buttons into logical buttons, and the pace of input steps.
#include "harness.h"

#include "shell/input.h"

namespace {

class InputTest : public ScreenTest {};

struct KeyRow {
    SDLKey key;
    int slot;
};

const KeyRow keyRows[] = {
    {SDLK_LEFT, INPUT_LEFT},   {SDLK_UP, INPUT_UP},       {SDLK_DOWN, INPUT_DOWN},
    {SDLK_RIGHT, INPUT_RIGHT}, {SDLK_ESCAPE, INPUT_QUIT}, {SDLK_SPACE, INPUT_ACTION},
};

struct ButtonRow {
    Uint8 button;
    int slot;
};

const ButtonRow buttonRows[] = {
    {0, INPUT_UP},    {2, INPUT_LEFT},    {4, INPUT_DOWN},
    {6, INPUT_RIGHT}, {14, INPUT_ACTION}, {15, INPUT_QUIT},
};

// The slots other than `slot` are all 0.
::testing::AssertionResult onlySlotHeld(int slot) {
    for (int i = 0; i < INPUT_SLOTS; i++) {
        if (InputFlags[i] != (i == slot ? 1 : 0)) {
            return ::testing::AssertionFailure() << "slot " << i << " holds " << InputFlags[i];
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult noSlotHeld() {
    return onlySlotHeld(-1);
}

TEST_F(InputTest, EveryKeyOfTheTableHoldsItsSlotUntilReleased) {
    for (const KeyRow &row : keyRows) {
        pushKey(row.key, true);
        pollInput();
        EXPECT_TRUE(onlySlotHeld(row.slot)) << "key " << row.key;
        pushKey(row.key, false);
        pollInput();
        EXPECT_TRUE(noSlotHeld()) << "key " << row.key;
    }
}

TEST_F(InputTest, EveryButtonOfTheTableHoldsItsSlotFromAnyJoystick) {
    for (Uint8 joystick : {0, 1, 3}) {
        for (const ButtonRow &row : buttonRows) {
            pushButton(row.button, true, joystick);
            pollInput();
            EXPECT_TRUE(onlySlotHeld(row.slot)) << "button " << int(row.button);
            pushButton(row.button, false, joystick);
            pollInput();
            EXPECT_TRUE(noSlotHeld()) << "button " << int(row.button);
        }
    }
}

TEST_F(InputTest, UnusedButtonsAndKeysChangeNothing) {
    for (int button = 0; button < 256; button++) {
        bool used = false;
        for (const ButtonRow &row : buttonRows) {
            used = used || row.button == button;
        }
        if (!used) {
            pushButton(static_cast<Uint8>(button), true);
        }
    }
    for (SDLKey key : {SDLK_RETURN, SDLK_a, SDLK_LCTRL, SDLK_KP8, SDLK_TAB}) {
        pushKey(key, true);
    }
    pollInput();
    EXPECT_TRUE(noSlotHeld());

    // Released while a used button is held, they still leave it alone.
    pushButton(14, true);
    pushButton(1, false);
    pushButton(16, false);
    pushKey(SDLK_RETURN, false);
    pollInput();
    EXPECT_TRUE(onlySlotHeld(INPUT_ACTION));
}

TEST_F(InputTest, KeyboardAndButtonsShareSlotsAndTheLastEventDecides) {
    pushKey(SDLK_SPACE, true);
    pushButton(14, true);
    pushButton(14, false);
    pollInput();
    EXPECT_EQ(InputFlags[INPUT_ACTION], 0)
        << "space still down, but the button's release came last";

    pushButton(15, true);
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_ESCAPE, false);
    pushButton(15, true);
    pollInput();
    EXPECT_EQ(InputFlags[INPUT_QUIT], 1);
}

TEST_F(InputTest, APressAndReleaseBetweenTwoPollsLeaveNoTrace) {
    pushKey(SDLK_DOWN, true);
    pushKey(SDLK_DOWN, false);
    pushButton(6, true);
    pushButton(6, false);
    pollInput();
    EXPECT_TRUE(noSlotHeld());
}

TEST_F(InputTest, CloseRequestsMouseAndAxisEventsAreDroppedAndTheQueueDrained) {
    pushIgnoredEvents();
    pushKey(SDLK_LEFT, true);
    pushIgnoredEvents();
    pollInput();
    EXPECT_TRUE(onlySlotHeld(INPUT_LEFT));
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0) << "pollInput leaves no event behind";
}

struct StepRow {
    Uint32 last;
    Uint32 now;
    bool due;
};

TEST_F(InputTest, AStepIsDueFrom76MillisecondsAfterTheLastAlsoAcrossTheClockWrap) {
    const StepRow rows[] = {
        {1000, 1075, false},
        {1000, 1076, true},
        {1000, 1000, false},
        {0xFFFFFFF0u, 59, false},
        {0xFFFFFFF0u, 60, true},
        {0xFFFFFFFFu, 74, false},
        {0xFFFFFFFFu, 75, true},
        {5, 0xFFFFFFFFu, true}, // a start-up reading from before SDL
        // The last step just below the wrap and the clock not yet past it.
        {0xFFFFFFB4u, 0xFFFFFFFFu, false},
        {0xFFFFFFB3u, 0xFFFFFFFFu, true},
        {0xFFFFFFE0u, 0xFFFFFFF0u, false},
    };
    for (const StepRow &row : rows) {
        lastInputTick = row.last;
        EXPECT_EQ(inputStepDue(row.now), row.due) << row.last << " -> " << row.now;
    }
}

} // namespace
