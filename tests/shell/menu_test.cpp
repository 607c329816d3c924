// The title menu: the marker, its steps with wrap-around, and the confirmation.
#include "harness.h"

#include "assets/assets.h"
#include "shell/input.h"
#include "shell/lifecycle.h"
#include "shell/menu.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// Key or button changes the player makes after a given frame.
struct Change {
    SDLKey key; // a key, or SDLK_UNKNOWN for a console button
    Uint8 button;
    bool down;
};
typedef std::map<unsigned, std::vector<Change>> Script;
typedef std::vector<std::pair<unsigned, int>> MarkerChanges;

Change key(SDLKey k, bool down) {
    return {k, 0, down};
}
Change button(Uint8 b, bool down) {
    return {SDLK_UNKNOWN, b, down};
}

void apply(const Change &c) {
    if (c.key != SDLK_UNKNOWN) {
        pushKey(c.key, c.down);
    } else {
        pushButton(c.button, c.down);
    }
}

class MenuTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Time moves only with frames, 20 ms a frame: with the first step at pass 1, steps
        // come at passes 1, 5, 9, 13 ...
        setClockStepPerRead(0);
        setClockStepPerFrame(20);
        setTestClock(1000);
        setFrameLimit(500);
        for (int k = 0; k < MENU_ENTRIES; k++) {
            // The whole screen as it must look with the marker on entry k.
            expected[k] = SDL_ConvertSurface(menuImage, menuImage->format, SDL_SWSURFACE);
            SDL_Rect source = SPR_MENU_BAR;
            SDL_Rect dest = {MENU_MARKER_X,
                             static_cast<Sint16>(MENU_MARKER_Y + MENU_ENTRY_PITCH * k), 0, 0};
            SDL_BlitSurface(spriteSheet, &source, expected[k], &dest);
        }
    }
    void TearDown() override {
        for (SDL_Surface *s : expected) {
            SDL_FreeSurface(s);
        }
        ScreenTest::TearDown();
    }

    // Runs the menu with the player's changes after the given frames (counted from 1 in this
    // call) and records what the screen shows at every presented frame. Returns the confirmed
    // entry.
    int play(const Script &script) {
        shown.clear();
        const unsigned before = presentedFrames();
        setFrameHook([this, &script, before](unsigned frame) {
            shown.push_back(screenState());
            auto changes = script.find(frame - before);
            if (changes != script.end()) {
                for (const Change &c : changes->second) {
                    apply(c);
                }
            }
        });
        const int chosen = runMenu();
        setFrameHook(nullptr);
        return chosen;
    }

    // The entry k for which the whole screen is the title picture with the marker on k, or -1.
    int screenState() const {
        const SDL_Rect whole = {0, 0, SCREEN_W, SCREEN_H};
        for (int k = 0; k < MENU_ENTRIES; k++) {
            if (screenMatchesCopy(expected[k], whole)) {
                return k;
            }
        }
        return -1;
    }

    // The frames at which the screen changed, with the entry it showed from then on.
    MarkerChanges markerChanges() const {
        MarkerChanges changes;
        for (unsigned i = 0; i < shown.size(); i++) {
            if (i == 0 || shown[i] != shown[i - 1]) {
                changes.push_back({i + 1, shown[i]});
            }
        }
        return changes;
    }

    SDL_Surface *expected[MENU_ENTRIES] = {};
    std::vector<int> shown; // the screen's state at each frame
};

TEST_F(MenuTest, UpOnSmallWrapsToRebootAndDownOnRebootWrapsToSmall) {
    pushKey(SDLK_UP, true);
    const int chosen = play({
        {1, {key(SDLK_UP, false), key(SDLK_DOWN, true)}},
        {5, {key(SDLK_DOWN, false), key(SDLK_SPACE, true)}},
    });
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(markerChanges(), (MarkerChanges{{1, 0}, {2, 3}, {6, 0}}));
    EXPECT_EQ(shown.size(), 9u);
}

TEST_F(MenuTest, HoldingDownRunsThroughAllFourEntriesOnePerStep) {
    pushButton(4, true); // the console's Down
    const int chosen = play({{17, {button(4, false), button(14, true)}}});
    // The marker shows each step's entry one frame after the step that moved it.
    EXPECT_EQ(markerChanges(), (MarkerChanges{{1, 0}, {2, 1}, {6, 2}, {10, 3}, {14, 0}, {18, 1}}));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(shown.size(), 21u) << "the confirming pass still presents its frame";
}

TEST_F(MenuTest, AStepTakesDownBeforeUpBeforeAction) {
    struct Row {
        const char *what;
        std::vector<Change> held; // at the first step
        int entry;                // where that step puts the marker
    };
    const Row rows[] = {
        {"down and up", {key(SDLK_DOWN, true), key(SDLK_UP, true)}, 1},
        {"up and down on the console", {button(0, true), button(4, true)}, 1},
        {"down on the console, up on the keyboard", {button(4, true), key(SDLK_UP, true)}, 1},
        {"down, up and action",
         {key(SDLK_DOWN, true), key(SDLK_UP, true), key(SDLK_SPACE, true)},
         1},
        {"up and action", {key(SDLK_UP, true), button(14, true)}, 3},
    };
    // After the first step every direction is let go and Action held: the next step confirms.
    const std::vector<Change> confirm = {key(SDLK_DOWN, false), key(SDLK_UP, false),
                                         button(0, false), button(4, false), key(SDLK_SPACE, true)};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        setTestClock(1000);
        lastInputTick = 0;
        for (const Change &c : row.held) {
            apply(c);
        }
        EXPECT_EQ(play({{1, confirm}}), row.entry);
        EXPECT_EQ(markerChanges(), (MarkerChanges{{1, 0}, {2, row.entry}}));
        EXPECT_EQ(shown.size(), 5u);
        for (Uint8 b : {14, 0, 4}) {
            pushButton(b, false);
        }
        pushKey(SDLK_SPACE, false);
        pollInput();
    }
}

TEST_F(MenuTest, DownWithActionMovesAndReleasingDownThenConfirms) {
    pushKey(SDLK_DOWN, true);
    pushKey(SDLK_SPACE, true);
    const int chosen = play({{1, {key(SDLK_DOWN, false)}}});
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(markerChanges(), (MarkerChanges{{1, 0}, {2, 1}}));
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(MenuTest, AnActionHeldFromBeforeConfirmsSmallAtTheFirstStep) {
    struct Row {
        Uint32 lastStep; // lastInputTick when the menu opens, the clock being at 1000
        unsigned frames; // frames presented up to the confirmation
    };
    const Row rows[] = {{0, 1}, {924, 1}, {925, 2}, {960, 3}, {1000, 5}};
    for (const Row &row : rows) {
        setTestClock(1000);
        lastInputTick = row.lastStep;
        pushKey(SDLK_SPACE, true);
        EXPECT_EQ(play({}), 0);
        EXPECT_EQ(shown.size(), row.frames) << "last step at " << row.lastStep;
        EXPECT_EQ(lastInputTick, 1000 + 20 * (row.frames - 1)) << "the confirming step counts";
    }
}

TEST_F(MenuTest, QuitLeftAndRightDoNothing) {
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_LEFT, true);
    pushKey(SDLK_RIGHT, true);
    pushButton(15, true);
    pushButton(2, true);
    pushButton(6, true);
    const int chosen = play({{9, {key(SDLK_SPACE, true)}}});
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(markerChanges(), (MarkerChanges{{1, 0}}));
    EXPECT_EQ(shown.size(), 13u);
}

TEST_F(MenuTest, EveryCallStartsOnSmallOverTheWholeTitlePicture) {
    pushKey(SDLK_UP, true);
    EXPECT_EQ(play({{1, {key(SDLK_UP, false), key(SDLK_SPACE, true)}}}), 3);

    // Whatever the screen showed before (here, a match's board) is covered.
    SDL_BlitSurface(boardImage, nullptr, screen, nullptr);
    advanceTestClock(INPUT_STEP_MS);
    EXPECT_EQ(play({}), 0) << "Action still held";
    EXPECT_EQ(markerChanges(), (MarkerChanges{{1, 0}}));
}

} // namespace
