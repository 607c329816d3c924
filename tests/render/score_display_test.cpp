// The score display: both panels read back from the screen and compared with the digit glyphs
// of the result sheet and the board background, with the shipped pictures and with patterned
// ones in which every pixel has a colour of its own and each digit a shape of its own.
#include "harness.h"
#include "render_fixtures.h"

#include "assets/assets.h"
#include "match/tally.h"
#include "render/score_display.h"
#include "shell/lifecycle.h"

#include <string>
#include <vector>

namespace {

enum Artwork { SHIPPED, PATTERNED };

// Repaints boardImage and resultSheet with patterns: every pixel of the sheet opaque and unlike
// the background, but a different scatter of keyed pixels in each digit's cell.
void paintPatterns() {
    paintBackgroundPattern();
    const Uint16 key = static_cast<Uint16>(resultSheet->format->colorkey);
    for (int y = 0; y < resultSheet->h; y++) {
        for (int x = 0; x < resultSheet->w; x++) {
            Uint16 value = 0x8000 | patternValue(y * resultSheet->w + x);
            const int dx = x - DIGIT_STRIP.x;
            const int dy = y - DIGIT_STRIP.y;
            const bool inStrip = dx >= 0 && dx < DIGIT_STRIP.w && dy >= 0 && dy < DIGIT_STRIP.h;
            if (inStrip && (dx % DIGIT_W + 2 * dy + 3 * (dx / DIGIT_W)) % 4 == 0) {
                value = key;
            }
            putPixel(resultSheet, x, y, value);
        }
    }
}

// What the display restores for each panel, and the printed red and blue fields inside them.
const SDL_Rect COMPUTER_RESTORE = rect(254, 16, 66, 56);
const SDL_Rect HUMAN_RESTORE = rect(254, 80, 66, 120);
const SDL_Rect COMPUTER_FIELD = rect(254, 16, 45, 41);
const SDL_Rect HUMAN_FIELD = rect(254, 79, 45, 42);
const int COMPUTER_ROW = 30;
const int HUMAN_ROW = 94;

// Digit d's glyph in the result sheet.
SDL_Rect glyph(int d) {
    return rect(12 * d, 84, 12, 13);
}

// Left edges of one, two and three glyphs.
const std::vector<int> digitColumns[] = {{270}, {263, 277}, {257, 271, 285}};

// The restored rectangle shows `score` in glyphs with their top at `row`, and background
// everywhere else: nothing left of what was there before.
::testing::AssertionResult panelShows(int score, const SDL_Rect &restored, int row) {
    const std::string text = std::to_string(score);
    const std::vector<int> &columns = digitColumns[text.size() - 1];
    std::vector<SDL_Rect> background = {
        rect(restored.x, restored.y, restored.w, row - restored.y),
        rect(restored.x, row + DIGIT_H, restored.w, restored.y + restored.h - row - DIGIT_H),
    };
    int left = restored.x;
    for (size_t i = 0; i < text.size(); i++) {
        ::testing::AssertionResult shown =
            screenShowsOver(resultSheet, glyph(text[i] - '0'), columns[i], row, boardImage);
        if (!shown) {
            return shown << " (digit " << i << " of " << score << ")";
        }
        background.push_back(rect(left, row, columns[i] - left, DIGIT_H));
        left = columns[i] + DIGIT_W;
    }
    background.push_back(rect(left, row, restored.x + restored.w - left, DIGIT_H));
    for (const SDL_Rect &part : background) {
        ::testing::AssertionResult same = screenMatches(boardImage, part);
        if (!same) {
            return same << " (around " << score << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult bothPanelsShow(int computer, int human) {
    ::testing::AssertionResult top = panelShows(computer, COMPUTER_RESTORE, COMPUTER_ROW);
    if (!top) {
        return top << " in the computer's panel";
    }
    ::testing::AssertionResult bottom = panelShows(human, HUMAN_RESTORE, HUMAN_ROW);
    if (!bottom) {
        return bottom << " in the human's panel";
    }
    return ::testing::AssertionSuccess();
}

// The parts of a restored rectangle right of and below its printed field equal `before`.
::testing::AssertionResult outsideFieldUnchanged(SDL_Surface *before, const SDL_Rect &restored,
                                                 const SDL_Rect &field) {
    const int fieldRight = field.x + field.w;
    const int fieldBottom = field.y + field.h;
    ::testing::AssertionResult right = screenMatchesCopy(
        before, rect(fieldRight, restored.y, restored.x + restored.w - fieldRight, restored.h));
    if (!right) {
        return right;
    }
    return screenMatchesCopy(
        before, rect(restored.x, fieldBottom, field.w, restored.y + restored.h - fieldBottom));
}

class ScoreDisplayTest : public ScreenTest, public ::testing::WithParamInterface<Artwork> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        if (GetParam() == PATTERNED) {
            paintPatterns();
        }
    }
    // The screen as a match shows the scores when it starts with them.
    Picture freshScores() { return drawnOnBackground(drawScores); }
};

std::string artworkName(const ::testing::TestParamInfo<Artwork> &info) {
    return info.param == SHIPPED ? "Shipped" : "Patterned";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScoreDisplayTest, ::testing::Values(SHIPPED, PATTERNED),
                         artworkName);

TEST_P(ScoreDisplayTest, EachScoreShowsInItsPanelAndNothingElseIsTouched) {
    struct Row {
        int computer, human;
    };
    const Row rows[] = {{0, 0}, {3, 7}, {10, 99}, {100, 44}, {144, 0}, {0, 144}, {58, 86}};
    for (const Row &row : rows) {
        SCOPED_TRACE("computer " + std::to_string(row.computer) + ", human " +
                     std::to_string(row.human));
        // A screen unlike the background in every pixel, so that any pixel drawScores leaves
        // or touches shows.
        for (int y = 0; y < SCREEN_H; y++) {
            for (int x = 0; x < SCREEN_W; x++) {
                putPixel(screen, x, y, static_cast<Uint16>(~pixelAt(boardImage, x, y)));
            }
        }
        Picture before = holdPicture(copyScreen());
        computerScore = row.computer;
        humanScore = row.human;
        drawScores();
        EXPECT_TRUE(bothPanelsShow(row.computer, row.human));
        // Outside the two restored rectangles: left of them, above, between and below.
        EXPECT_TRUE(screenMatchesCopy(before.get(), rect(0, 0, 254, SCREEN_H)));
        EXPECT_TRUE(screenMatchesCopy(before.get(), rect(254, 0, 66, 16)));
        EXPECT_TRUE(screenMatchesCopy(before.get(), rect(254, 72, 66, 8)));
        EXPECT_TRUE(screenMatchesCopy(before.get(), rect(254, 200, 66, 40)));
    }
    EXPECT_EQ(presentedFrames(), 0u) << "drawing does not present the frame";
}

TEST_P(ScoreDisplayTest, ANewScoreLeavesNoTraceOfTheOld) {
    // Each change in one panel while the other keeps its score; the glyph count changes at 10
    // and 100.
    struct Row {
        int computerBefore, humanBefore, computerAfter, humanAfter;
    };
    const Row rows[] = {
        {9, 4, 10, 4}, {4, 9, 4, 10},    {99, 0, 100, 0}, {0, 99, 0, 100},
        {8, 1, 8, 2},  {77, 67, 77, 68}, {0, 0, 1, 0},    {143, 0, 144, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE("computer " + std::to_string(row.computerBefore) + " to " +
                     std::to_string(row.computerAfter) + ", human " +
                     std::to_string(row.humanBefore) + " to " + std::to_string(row.humanAfter));
        showBackground();
        computerScore = row.computerBefore;
        humanScore = row.humanBefore;
        drawScores();
        Picture before = holdPicture(copyScreen());
        computerScore = row.computerAfter;
        humanScore = row.humanAfter;
        drawScores();
        EXPECT_TRUE(bothPanelsShow(row.computerAfter, row.humanAfter));
        Picture fresh = freshScores();
        EXPECT_TRUE(screenMatchesCopy(fresh.get(), WHOLE_SCREEN));
        // The restored rectangles reach past the printed fields to the right and, for the
        // human's, into the artwork below: there nothing changes.
        EXPECT_TRUE(outsideFieldUnchanged(before.get(), COMPUTER_RESTORE, COMPUTER_FIELD));
        EXPECT_TRUE(outsideFieldUnchanged(before.get(), HUMAN_RESTORE, HUMAN_FIELD));
    }
}

} // namespace
