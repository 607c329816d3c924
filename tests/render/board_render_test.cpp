// The board renderer: what drawBoard leaves on the screen, read back and compared with the
// sprite sheet and the board background, with the shipped pictures and with patterned pictures
// in which every pixel has a colour of its own (so that no two regions or places look alike).
#include "harness.h"
#include "render_fixtures.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "render/board_render.h"
#include "render/score_display.h"
#include "shell/lifecycle.h"

#include <string>
#include <vector>

namespace {

// Which pictures a test draws with.
enum Artwork {
    SHIPPED,   // the compiled-in pictures as they are
    PATTERNED, // every pixel its own colour, the sprites keyed by their documented masks
    OPAQUE,    // as PATTERNED, but dots and lines without transparent pixels: overlaps show order
};

enum MaskKind { NO_MASK, DOT_MASK, HLINE_MASK, VLINE_MASK, CURSOR_MASK };

struct SpriteRegion {
    const SDL_Rect *region;
    MaskKind mask;
};

const SpriteRegion spriteRegions[] = {
    {&SPR_BOX_EMPTY, NO_MASK},         {&SPR_BOX_HUMAN, NO_MASK},
    {&SPR_BOX_COMPUTER, NO_MASK},      {&SPR_DOT, DOT_MASK},
    {&SPR_DOT_MARKED, DOT_MASK},       {&SPR_HLINE_LAST, HLINE_MASK},
    {&SPR_VLINE_COMPUTER, VLINE_MASK}, {&SPR_HLINE_COMPUTER, HLINE_MASK},
    {&SPR_VLINE_HUMAN, VLINE_MASK},    {&SPR_CURSOR, CURSOR_MASK},
    {&SPR_VLINE_LAST, VLINE_MASK},     {&SPR_HLINE_HUMAN, HLINE_MASK},
};

// The cursor ring: first and last opaque column of each row, twice for the rows that hold two
// arcs (a second span of -1 for none).
const int cursorSpans[13][4] = {
    {6, 6, -1, -1}, {5, 7, -1, -1}, {4, 8, -1, -1}, {3, 9, -1, -1}, {2, 4, 8, 10},
    {1, 3, 9, 11},  {0, 3, 9, 12},  {0, 3, 9, 12},  {1, 4, 8, 11},  {3, 9, -1, -1},
    {4, 8, -1, -1}, {5, 7, -1, -1}, {6, 7, -1, -1},
};

bool maskedOut(MaskKind mask, int dx, int dy) {
    switch (mask) {
    case DOT_MASK: {
        const int cornerX = dx < 6 - dx ? dx : 6 - dx;
        const int cornerY = dy < 6 - dy ? dy : 6 - dy;
        return cornerX + cornerY <= 1;
    }
    case HLINE_MASK:
        return dy >= 1 && dy <= 3 && (dx == 0 || dx == 12);
    case VLINE_MASK:
        return dx >= 1 && dx <= 3 && (dy == 0 || dy == 12);
    case CURSOR_MASK: {
        const int *span = cursorSpans[dy];
        return !((dx >= span[0] && dx <= span[1]) || (dx >= span[2] && dx <= span[3]));
    }
    default:
        return false;
    }
}

// Repaints boardImage and spriteSheet: the background's values keep the top bit clear, the
// sprites' set it, so no sprite pixel equals a background pixel.
void paintPatterns(bool opaqueDotsAndLines) {
    paintBackgroundPattern();
    const Uint16 key = static_cast<Uint16>(spriteSheet->format->colorkey);
    for (int y = 0; y < spriteSheet->h; y++) {
        for (int x = 0; x < spriteSheet->w; x++) {
            putPixel(spriteSheet, x, y, key);
        }
    }
    for (const SpriteRegion &sprite : spriteRegions) {
        const SDL_Rect &r = *sprite.region;
        const bool keepMask = sprite.mask == CURSOR_MASK || !opaqueDotsAndLines;
        for (int dy = 0; dy < r.h; dy++) {
            for (int dx = 0; dx < r.w; dx++) {
                Uint16 value = 0x8000 | patternValue((r.y + dy) * spriteSheet->w + r.x + dx);
                if (value == key) {
                    value ^= 1;
                }
                if (keepMask && maskedOut(sprite.mask, dx, dy)) {
                    value = key;
                }
                putPixel(spriteSheet, r.x + dx, r.y + dy, value);
            }
        }
    }
}

// Where the score panels begin; the board stays left of it.
const int PANELS_X = 254;

// Where each element of dot (x, y) lies on the screen: one lattice with an 18-pixel pitch.
SDL_Rect dotAt(int x, int y) {
    return rect(18 * x + 8, 18 * y + 8, 7, 7);
}
SDL_Rect boxAt(int x, int y) {
    return rect(18 * x + 14, 18 * y + 15, 13, 13);
}
SDL_Rect hlineAt(int x, int y) {
    return rect(18 * x + 14, 18 * y + 9, 13, 5);
}
SDL_Rect vlineAt(int x, int y) {
    return rect(18 * x + 9, 18 * y + 14, 5, 13);
}
SDL_Rect cursorAt(int x, int y) {
    return rect(18 * x + 5, 18 * y + 5, 13, 13);
}

// The region `sprite` cut to its first w x h pixels.
SDL_Rect cut(const SDL_Rect &sprite, int w, int h) {
    return rect(sprite.x, sprite.y, w, h);
}

::testing::AssertionResult shows(const SDL_Rect &sprite, const SDL_Rect &where) {
    return screenShows(spriteSheet, sprite, where.x, where.y);
}

// The part of a line's place that no dot or box covers: the printed grid between two dots.
SDL_Rect hlineGap(int x, int y) {
    return rect(18 * x + 15, 18 * y + 10, 11, 5);
}
SDL_Rect vlineGap(int x, int y) {
    return rect(18 * x + 9, 18 * y + 15, 5, 11);
}

const SDL_Rect &humanLine(int vertical) {
    return vertical ? SPR_VLINE_HUMAN : SPR_HLINE_HUMAN;
}
const SDL_Rect &computerLine(int vertical) {
    return vertical ? SPR_VLINE_COMPUTER : SPR_HLINE_COMPUTER;
}
const SDL_Rect &latestLine(int vertical) {
    return vertical ? SPR_VLINE_LAST : SPR_HLINE_LAST;
}
SDL_Rect linePlace(int x, int y, int vertical) {
    return vertical ? vlineAt(x, y) : hlineAt(x, y);
}

class BoardRenderTest : public ScreenTest {
  protected:
    void useArtwork(Artwork artwork) {
        if (artwork != SHIPPED) {
            paintPatterns(artwork == OPAQUE);
        }
    }
    // A match's first screen on a board of `size`: the whole background, no mark, the cursor's
    // last square on the board.
    void startBoard(int size) {
        boardSize = size;
        boardMargin = (12 - size) / 2;
        markX = -1;
        markY = -1;
        prevCursorX = CURSOR_START;
        prevCursorY = CURSOR_START;
        showBackground();
    }
    // What a match that starts now with the current state shows after its first drawBoard,
    // leaving the screen as it was.
    Picture freshFrame() { return drawnOnBackground(drawBoard); }
    ::testing::AssertionResult screenIsFresh() {
        Picture fresh = freshFrame();
        return screenMatchesCopy(fresh.get(), WHOLE_SCREEN);
    }
    // The scores as the tally keeps them, drawn into their panels as a match does.
    void showScores() {
        humanScore = 0;
        computerScore = 0;
        for (int x = 0; x < 12; x++) {
            for (int y = 0; y < 12; y++) {
                humanScore += BoxGrid[x][y] == OWNER_HUMAN;
                computerScore += BoxGrid[x][y] == OWNER_COMPUTER;
            }
        }
        drawScores();
    }
    void ownBoxSides(int x, int y, Owner owner) {
        Owner *sides[] = {&LineGrid[x][y].horizontal, &LineGrid[x][y].vertical,
                          &LineGrid[x + 1][y].vertical, &LineGrid[x][y + 1].horizontal};
        for (Owner *side : sides) {
            if (*side == OWNER_NONE) {
                *side = owner;
            }
        }
    }
};

class BoardDrawingTest : public BoardRenderTest, public ::testing::WithParamInterface<Artwork> {
  protected:
    void SetUp() override {
        BoardRenderTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        useArtwork(GetParam());
    }
};

std::string artworkName(const ::testing::TestParamInfo<Artwork> &info) {
    return info.param == SHIPPED ? "Shipped" : "Patterned";
}

INSTANTIATE_TEST_SUITE_P(Pictures, BoardDrawingTest, ::testing::Values(SHIPPED, PATTERNED),
                         artworkName);

TEST_P(BoardDrawingTest, EachBoardSizeDrawsItsBoxesAndDotsOnTheLatticeAndNothingOutside) {
    for (int size : {8, 10, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        startBoard(size);
        drawBoard();
        const int m = boardMargin;
        for (int x = m; x <= 11 - m; x++) {
            for (int y = m; y <= 11 - m; y++) {
                EXPECT_TRUE(shows(SPR_BOX_EMPTY, boxAt(x, y))) << "box " << x << ", " << y;
            }
        }
        for (int x = m; x <= 12 - m; x++) {
            for (int y = m; y <= 12 - m; y++) {
                EXPECT_TRUE(shows(SPR_DOT, dotAt(x, y))) << "dot " << x << ", " << y;
                if (x < 12 - m) {
                    EXPECT_TRUE(screenMatches(boardImage, hlineGap(x, y))) << x << ", " << y;
                }
                if (y < 12 - m) {
                    EXPECT_TRUE(screenMatches(boardImage, vlineGap(x, y))) << x << ", " << y;
                }
            }
        }
        // Around the square from the first dot's top-left to the last dot's bottom-right, the
        // background's own squares and panels.
        const int first = 18 * m + 8;
        const int end = 18 * (12 - m) + 15;
        EXPECT_TRUE(screenMatches(boardImage, rect(0, 0, SCREEN_W, first)));
        EXPECT_TRUE(screenMatches(boardImage, rect(0, end, SCREEN_W, SCREEN_H - end)));
        EXPECT_TRUE(screenMatches(boardImage, rect(0, first, first, end - first)));
        EXPECT_TRUE(screenMatches(boardImage, rect(end, first, SCREEN_W - end, end - first)));
    }
    EXPECT_EQ(presentedFrames(), 0u) << "drawing does not present the frame";
}

struct LineRow {
    int x, y, vertical;
    Owner owner;
};

TEST_P(BoardDrawingTest, OwnedLinesShowTheirOwnersSpriteAtTheirPlace) {
    // The 10 x 10 board, dots 1..11: lines along all four edges and inside.
    const LineRow rows[] = {
        {1, 1, 0, OWNER_HUMAN},     {1, 1, 1, OWNER_COMPUTER},  {10, 11, 0, OWNER_COMPUTER},
        {11, 10, 1, OWNER_HUMAN},   {5, 6, 0, OWNER_HUMAN},     {5, 6, 1, OWNER_HUMAN},
        {6, 6, 0, OWNER_COMPUTER},  {6, 5, 1, OWNER_COMPUTER},  {1, 10, 1, OWNER_HUMAN},
        {10, 1, 0, OWNER_COMPUTER}, {11, 1, 1, OWNER_COMPUTER}, {3, 11, 0, OWNER_HUMAN},
    };
    startBoard(10);
    for (const LineRow &row : rows) {
        lineOwner(row.x, row.y, row.vertical) = row.owner;
    }
    lastCpuX = 8; // a line that has no owner
    lastCpuY = 8;
    drawBoard();
    for (const LineRow &row : rows) {
        const SDL_Rect &sprite =
            row.owner == OWNER_HUMAN ? humanLine(row.vertical) : computerLine(row.vertical);
        EXPECT_TRUE(shows(sprite, linePlace(row.x, row.y, row.vertical)))
            << "line " << row.x << ", " << row.y << ", " << row.vertical;
    }
    // Their neighbours without an owner still show the printed grid.
    EXPECT_TRUE(screenMatches(boardImage, hlineGap(2, 1)));
    EXPECT_TRUE(screenMatches(boardImage, vlineGap(5, 5)));
    EXPECT_TRUE(screenMatches(boardImage, vlineGap(6, 6)));
}

TEST_P(BoardDrawingTest, AroundADotEverySpriteShowsWholeButTheBoxAboveALine) {
    // Dot (5, 5) of the 8 x 8 board with all four lines that meet it and the four boxes around.
    startBoard(8);
    BoxGrid[4][4] = OWNER_HUMAN;
    BoxGrid[5][4] = OWNER_COMPUTER;
    BoxGrid[4][5] = OWNER_COMPUTER;
    BoxGrid[5][5] = OWNER_HUMAN;
    LineGrid[4][5].horizontal = OWNER_HUMAN;
    LineGrid[5][4].vertical = OWNER_COMPUTER;
    LineGrid[5][5].horizontal = OWNER_COMPUTER;
    LineGrid[5][5].vertical = OWNER_HUMAN;
    drawBoard();
    EXPECT_TRUE(shows(SPR_DOT, dotAt(5, 5)));
    EXPECT_TRUE(shows(SPR_HLINE_HUMAN, hlineAt(4, 5)));
    EXPECT_TRUE(shows(SPR_VLINE_COMPUTER, vlineAt(5, 4)));
    EXPECT_TRUE(shows(SPR_HLINE_COMPUTER, hlineAt(5, 5)));
    EXPECT_TRUE(shows(SPR_VLINE_HUMAN, vlineAt(5, 5)));
    EXPECT_TRUE(shows(SPR_BOX_HUMAN, boxAt(5, 5)));
    EXPECT_TRUE(shows(SPR_BOX_COMPUTER, boxAt(4, 5)));
    // The boxes above the two horizontal lines give up their bottom row to the line.
    EXPECT_TRUE(screenShows(spriteSheet, cut(SPR_BOX_HUMAN, 13, 12), boxAt(4, 4).x, boxAt(4, 4).y));
    EXPECT_TRUE(
        screenShows(spriteSheet, cut(SPR_BOX_COMPUTER, 13, 12), boxAt(5, 4).x, boxAt(5, 4).y));
}

// Where two sprites overlap, the later one shows: boxes before dots, a dot after the lines that
// arrive at it and before the lines that leave it, a line over the box above it.
TEST_F(BoardRenderTest, WithOpaqueSpritesEachOverlapShowsTheOneDrawnLater) {
    useArtwork(OPAQUE);
    startBoard(8);
    BoxGrid[4][4] = OWNER_HUMAN;
    BoxGrid[5][4] = OWNER_COMPUTER;
    LineGrid[4][5].horizontal = OWNER_HUMAN;
    LineGrid[5][4].vertical = OWNER_COMPUTER;
    LineGrid[5][5].horizontal = OWNER_COMPUTER;
    LineGrid[5][5].vertical = OWNER_HUMAN;
    drawBoard();
    // The dot covers the ends of both arriving lines and the corners of the boxes; the lines
    // that leave it cover its last column and its last row.
    EXPECT_TRUE(shows(cut(SPR_DOT, 6, 6), dotAt(5, 5)));
    // Each line shows all but its far end, where the next dot is drawn after it; the two
    // horizontal lines also cover the bottom row of the box above them.
    EXPECT_TRUE(shows(cut(SPR_HLINE_HUMAN, 12, 5), hlineAt(4, 5)));
    EXPECT_TRUE(shows(cut(SPR_HLINE_COMPUTER, 12, 5), hlineAt(5, 5)));
    EXPECT_TRUE(shows(cut(SPR_VLINE_COMPUTER, 5, 12), vlineAt(5, 4)));
    EXPECT_TRUE(shows(cut(SPR_VLINE_HUMAN, 5, 12), vlineAt(5, 5)));
    // The box above a line keeps the rows the dots and the line leave it.
    EXPECT_TRUE(shows(cut(SPR_BOX_COMPUTER, 13, 11), boxAt(5, 4)));
    EXPECT_TRUE(shows(cut(SPR_BOX_HUMAN, 13, 11), boxAt(4, 4)));
}

TEST_P(BoardDrawingTest, OnlyTheComputersLatestLineIsHighlighted) {
    // Dot (6, 6) of the 12 x 12 board holds two computer lines; more computer lines share its
    // row, its column or its direction. Any non-zero lastCpuVertical names the vertical line.
    struct Row {
        int vertical;
        bool horizontalLatest;
    };
    const Row rows[] = {{0, true}, {1, false}, {7, false}, {-1, false}};
    const LineRow others[] = {
        {7, 6, 0, OWNER_COMPUTER},
        {6, 7, 0, OWNER_COMPUTER},
        {6, 7, 1, OWNER_COMPUTER},
        {5, 6, 1, OWNER_COMPUTER},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE("lastCpuVertical " + std::to_string(row.vertical));
        resetBoard();
        startBoard(12);
        LineGrid[6][6] = {OWNER_COMPUTER, OWNER_COMPUTER};
        for (const LineRow &other : others) {
            lineOwner(other.x, other.y, other.vertical) = other.owner;
        }
        lastCpuX = 6;
        lastCpuY = 6;
        lastCpuVertical = row.vertical;
        drawBoard();
        EXPECT_TRUE(
            shows(row.horizontalLatest ? SPR_HLINE_LAST : SPR_HLINE_COMPUTER, hlineAt(6, 6)));
        EXPECT_TRUE(
            shows(row.horizontalLatest ? SPR_VLINE_COMPUTER : SPR_VLINE_LAST, vlineAt(6, 6)));
        for (const LineRow &other : others) {
            EXPECT_TRUE(
                shows(computerLine(other.vertical), linePlace(other.x, other.y, other.vertical)))
                << "line " << other.x << ", " << other.y << ", " << other.vertical;
        }
    }
}

TEST_P(BoardDrawingTest, WhenTheLatestLineMovesNoTraceOfTheHighlightStays) {
    // The highlight goes from the horizontal to the vertical line of one dot, then to another
    // dot; each frame drawn over the last must equal a frame drawn afresh.
    struct Step {
        int x, y, vertical;
    };
    const Step steps[] = {{6, 6, 0}, {6, 6, 1}, {3, 9, 0}, {6, 6, 0}};
    startBoard(12);
    LineGrid[6][6] = {OWNER_COMPUTER, OWNER_COMPUTER};
    LineGrid[3][9].horizontal = OWNER_COMPUTER;
    LineGrid[6][7].vertical = OWNER_HUMAN;
    for (const Step &step : steps) {
        lastCpuX = step.x;
        lastCpuY = step.y;
        lastCpuVertical = step.vertical;
        drawBoard();
        EXPECT_TRUE(shows(latestLine(step.vertical), linePlace(step.x, step.y, step.vertical)));
        EXPECT_TRUE(screenIsFresh())
            << "latest line " << step.x << ", " << step.y << ", " << step.vertical;
    }
    EXPECT_TRUE(shows(SPR_VLINE_COMPUTER, vlineAt(6, 6)));
    EXPECT_TRUE(shows(SPR_HLINE_COMPUTER, hlineAt(3, 9)));
}

TEST_P(BoardDrawingTest, AStaleLatestLineHighlightsNothing) {
    // Left from an earlier match, the record names a line that now has no owner or is the
    // human's; the computer's other line at the same dot shows its normal form.
    const LineRow rows[] = {
        {4, 4, 0, OWNER_NONE},
        {4, 4, 1, OWNER_NONE},
        {4, 4, 0, OWNER_HUMAN},
        {4, 4, 1, OWNER_HUMAN},
    };
    for (const LineRow &row : rows) {
        SCOPED_TRACE("record " + std::to_string(row.vertical) + ", owner " +
                     std::to_string(row.owner));
        resetBoard();
        startBoard(8);
        lineOwner(4, 4, row.vertical) = row.owner;
        lineOwner(4, 4, !row.vertical) = OWNER_COMPUTER;
        lastCpuX = 4;
        lastCpuY = 4;
        lastCpuVertical = row.vertical;
        drawBoard();
        if (row.owner == OWNER_HUMAN) {
            EXPECT_TRUE(shows(humanLine(row.vertical), linePlace(4, 4, row.vertical)));
        } else {
            EXPECT_TRUE(screenMatches(boardImage, row.vertical ? vlineGap(4, 4) : hlineGap(4, 4)));
        }
        EXPECT_TRUE(shows(computerLine(!row.vertical), linePlace(4, 4, !row.vertical)));
    }
}

TEST_P(BoardDrawingTest, MinusOneMarksNoDot) {
    for (int y : {-1, 0, 5, 12}) {
        startBoard(12);
        markX = -1;
        markY = y;
        drawBoard();
        for (int dx = 0; dx <= 12; dx++) {
            for (int dy = 0; dy <= 12; dy++) {
                EXPECT_TRUE(shows(SPR_DOT, dotAt(dx, dy)))
                    << "mark -1, " << y << ": dot " << dx << ", " << dy;
            }
        }
    }
}

TEST_P(BoardDrawingTest, AMarkedDotTurnsPlainInTheCallAfterTheMarkGoes) {
    startBoard(10);
    LineGrid[3][9] = {OWNER_HUMAN, OWNER_COMPUTER};
    LineGrid[2][9].horizontal = OWNER_COMPUTER;
    markX = 3;
    markY = 9;
    drawBoard();
    EXPECT_TRUE(shows(SPR_DOT_MARKED, dotAt(3, 9)));
    EXPECT_TRUE(shows(SPR_DOT, dotAt(9, 3))) << "the mark is at (x, y), not (y, x)";
    markX = -1;
    markY = -1;
    drawBoard();
    EXPECT_TRUE(shows(SPR_DOT, dotAt(3, 9)));
    EXPECT_TRUE(screenIsFresh());
}

TEST_P(BoardDrawingTest, TheCursorEraseTakesOnlyTheRing) {
    // A busy 8 x 8 board: the cursor over its middle, where lines, boxes of both players, the
    // mark and the latest line meet, and over two corners, where its square reaches off the
    // board.
    struct Row {
        int x, y;
    };
    const Row rows[] = {{5, 5}, {2, 2}, {10, 10}, {10, 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE("cursor at " + std::to_string(row.x) + ", " + std::to_string(row.y));
        resetBoard();
        startBoard(8);
        ownBoxSides(4, 4, OWNER_HUMAN);
        ownBoxSides(5, 5, OWNER_COMPUTER);
        ownBoxSides(2, 2, OWNER_HUMAN);
        ownBoxSides(9, 9, OWNER_COMPUTER);
        LineGrid[9][2].horizontal = OWNER_COMPUTER;
        LineGrid[10][2].vertical = OWNER_HUMAN;
        BoxGrid[4][4] = OWNER_HUMAN;
        BoxGrid[5][5] = OWNER_COMPUTER;
        BoxGrid[2][2] = OWNER_HUMAN;
        BoxGrid[9][9] = OWNER_COMPUTER;
        markX = row.x;
        markY = row.y;
        lastCpuX = 5;
        lastCpuY = 5;
        lastCpuVertical = 1;
        drawBoard();
        SDL_Rect ring = SPR_CURSOR;
        SDL_Rect where = cursorAt(row.x, row.y);
        SDL_BlitSurface(spriteSheet, &ring, screen, &where);
        ASSERT_TRUE(shows(SPR_CURSOR, cursorAt(row.x, row.y)));
        prevCursorX = row.x;
        prevCursorY = row.y;
        drawBoard();
        EXPECT_TRUE(screenIsFresh());
    }
}

TEST_P(BoardDrawingTest, AnEraseOffTheBoardChangesNothingVisible) {
    // The cursor's last square may be left from a larger board of an earlier match.
    struct Row {
        int x, y;
    };
    const Row rows[] = {{0, 0}, {12, 12}, {1, 6}, {6, 11}, {0, 12}};
    startBoard(8);
    ownBoxSides(2, 2, OWNER_HUMAN);
    ownBoxSides(9, 9, OWNER_COMPUTER);
    BoxGrid[9][9] = OWNER_COMPUTER;
    markX = 2;
    markY = 10;
    drawBoard();
    for (const Row &row : rows) {
        Picture before = holdPicture(copyScreen());
        prevCursorX = row.x;
        prevCursorY = row.y;
        drawBoard();
        EXPECT_TRUE(screenMatchesCopy(before.get(), WHOLE_SCREEN))
            << "previous cursor " << row.x << ", " << row.y;
    }
}

// Frames for people to look at, written as BMP files into the build folder.

TEST_F(BoardRenderTest, GoldenSmallBoardInMidMatch) {
    startBoard(8);
    // Two human boxes side by side at the top left, a computer box at the bottom right, and
    // loose lines of both players elsewhere.
    const int humanBoxes[][2] = {{3, 3}, {4, 3}};
    const int computerBoxes[][2] = {{7, 7}};
    for (const auto &box : humanBoxes) {
        ownBoxSides(box[0], box[1], OWNER_HUMAN);
        BoxGrid[box[0]][box[1]] = OWNER_HUMAN;
    }
    for (const auto &box : computerBoxes) {
        ownBoxSides(box[0], box[1], OWNER_COMPUTER);
        BoxGrid[box[0]][box[1]] = OWNER_COMPUTER;
    }
    const LineRow loose[] = {
        {2, 2, 0, OWNER_HUMAN},    {2, 5, 1, OWNER_HUMAN},    {6, 4, 0, OWNER_HUMAN},
        {9, 2, 1, OWNER_HUMAN},    {5, 9, 0, OWNER_COMPUTER}, {8, 5, 0, OWNER_COMPUTER},
        {8, 4, 1, OWNER_COMPUTER}, {3, 8, 1, OWNER_COMPUTER}, {10, 6, 1, OWNER_COMPUTER},
        {5, 10, 0, OWNER_HUMAN},
    };
    for (const LineRow &line : loose) {
        lineOwner(line.x, line.y, line.vertical) = line.owner;
    }
    markX = 6;
    markY = 4;
    lastCpuX = 8;
    lastCpuY = 5;
    lastCpuVertical = 0;
    showScores();
    drawBoard();

    for (int x = 2; x <= 9; x++) {
        for (int y = 2; y <= 9; y++) {
            const SDL_Rect &box = BoxGrid[x][y] == OWNER_HUMAN      ? SPR_BOX_HUMAN
                                  : BoxGrid[x][y] == OWNER_COMPUTER ? SPR_BOX_COMPUTER
                                                                    : SPR_BOX_EMPTY;
            // Owned horizontal lines take the box's bottom row.
            const int rows = LineGrid[x][y + 1].horizontal == OWNER_NONE ? 13 : 12;
            EXPECT_TRUE(shows(cut(box, 13, rows), boxAt(x, y))) << "box " << x << ", " << y;
        }
    }
    for (int x = 2; x <= 10; x++) {
        for (int y = 2; y <= 10; y++) {
            for (int vertical = 0; vertical <= 1; vertical++) {
                const Owner owner = lineOwner(x, y, vertical);
                if (owner == OWNER_HUMAN) {
                    EXPECT_TRUE(shows(humanLine(vertical), linePlace(x, y, vertical)));
                } else if (owner == OWNER_COMPUTER) {
                    const bool latest = x == 8 && y == 5 && vertical == 0;
                    EXPECT_TRUE(shows(latest ? latestLine(vertical) : computerLine(vertical),
                                      linePlace(x, y, vertical)))
                        << "line " << x << ", " << y << ", " << vertical;
                }
            }
            const bool marked = x == 6 && y == 4;
            EXPECT_TRUE(shows(marked ? SPR_DOT_MARKED : SPR_DOT, dotAt(x, y)))
                << "dot " << x << ", " << y;
        }
    }
    EXPECT_TRUE(screenMatches(boardImage, rect(0, 0, PANELS_X, 44)));
    EXPECT_TRUE(screenMatches(boardImage, rect(0, 44, 44, 151)));
    EXPECT_TRUE(screenMatches(boardImage, rect(195, 44, PANELS_X - 195, 151)));
    EXPECT_TRUE(screenMatches(boardImage, rect(0, 195, PANELS_X, SCREEN_H - 195)));

    // The frame as the match presents it, with the cursor on the marked dot.
    SDL_Rect ring = SPR_CURSOR;
    SDL_Rect where = cursorAt(6, 4);
    SDL_BlitSurface(spriteSheet, &ring, screen, &where);
    EXPECT_TRUE(shows(SPR_CURSOR, cursorAt(6, 4)));
    saveScreen("board-8x8-mid-match");
}

TEST_F(BoardRenderTest, GoldenFullLargeBoard) {
    // Every line drawn and every box owned, in bands of both players' colours.
    startBoard(12);
    for (int x = 0; x <= 12; x++) {
        for (int y = 0; y <= 12; y++) {
            LineGrid[x][y] = {(x + y) % 3 == 0 ? OWNER_HUMAN : OWNER_COMPUTER,
                              (x * y) % 2 == 0 ? OWNER_COMPUTER : OWNER_HUMAN};
            if (x == 12) {
                LineGrid[x][y].horizontal = OWNER_NONE;
            }
            if (y == 12) {
                LineGrid[x][y].vertical = OWNER_NONE;
            }
        }
    }
    for (int x = 0; x <= 11; x++) {
        for (int y = 0; y <= 11; y++) {
            BoxGrid[x][y] = (x / 3 + y / 4) % 2 == 0 ? OWNER_HUMAN : OWNER_COMPUTER;
        }
    }
    lastCpuX = 11;
    lastCpuY = 4;
    lastCpuVertical = 1;
    showScores();
    drawBoard();
    saveScreen("board-12x12-full");
    // Every box's bottom row lies under the horizontal line below it.

    for (int x = 0; x <= 11; x++) {
        for (int y = 0; y <= 11; y++) {
            const SDL_Rect &box = BoxGrid[x][y] == OWNER_HUMAN ? SPR_BOX_HUMAN : SPR_BOX_COMPUTER;
            EXPECT_TRUE(shows(cut(box, 13, 12), boxAt(x, y))) << "box " << x << ", " << y;
        }
    }
    for (int x = 0; x <= 12; x++) {
        for (int y = 0; y <= 12; y++) {
            EXPECT_TRUE(shows(SPR_DOT, dotAt(x, y))) << "dot " << x << ", " << y;
            for (int vertical = 0; vertical <= 1; vertical++) {
                const Owner owner = lineOwner(x, y, vertical);
                if (owner == OWNER_NONE) {
                    continue;
                }
                const bool latest = x == 11 && y == 4 && vertical == 1;
                const SDL_Rect &sprite = owner == OWNER_HUMAN ? humanLine(vertical)
                                         : latest             ? latestLine(vertical)
                                                              : computerLine(vertical);
                EXPECT_TRUE(shows(sprite, linePlace(x, y, vertical)))
                    << "line " << x << ", " << y << ", " << vertical;
            }
        }
    }
    EXPECT_TRUE(screenMatches(boardImage, rect(231, 0, PANELS_X - 231, SCREEN_H)));
    EXPECT_TRUE(screenMatches(boardImage, rect(0, 231, 231, SCREEN_H - 231)));
}

} // namespace
