// The match loop driven as a player drives it: keys pushed between frames, the test clock moved on
// at every frame, the screen read back at every presented frame.
#include "board_fixtures.h"
#include "harness.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "render/board_render.h"
#include "shell/input.h"
#include "shell/lifecycle.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const Line NO_LINE = {-1, -1, -1};

// Every drawn line of `owner`, column by column, the horizontal line of a dot first.
std::vector<Line> linesOf(Owner owner) {
    std::vector<Line> lines;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (lineOwner(x, y, vertical) == owner) {
                    lines.push_back({x, y, vertical});
                }
            }
        }
    }
    return lines;
}

typedef std::pair<int, int> Dot;

// The dot of the board whose square shows the cursor; (-1, -1) unless exactly one does.
Dot cursorOnScreen() {
    Dot found(-1, -1);
    int count = 0;
    for (int x = boardMargin; x <= boardLastDot(); x++) {
        for (int y = boardMargin; y <= boardLastDot(); y++) {
            const SDL_Rect r = cursorRect(x, y);
            if (screenShows(spriteSheet, SPR_CURSOR, r.x, r.y)) {
                found = Dot(x, y);
                count++;
            }
        }
    }
    return count == 1 ? found : Dot(-1, -1);
}

bool inside(int x, int y, const SDL_Rect &r) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Whether the screen shows the sprite `region` at `at`, apart from the pixels that the cursor on
// dot `cursor`, drawn over everything, covers.
::testing::AssertionResult shownBesideCursor(const SDL_Rect &region, const SDL_Rect &at,
                                             Dot cursor) {
    const SDL_Rect square = cursorRect(cursor.first, cursor.second);
    const Uint32 key = spriteSheet->format->colorkey;
    int wrong = 0;
    for (int dy = 0; dy < region.h; dy++) {
        for (int dx = 0; dx < region.w; dx++) {
            const int x = at.x + dx;
            const int y = at.y + dy;
            const Uint16 expected = pixelAt(spriteSheet, region.x + dx, region.y + dy);
            if (expected == key) {
                continue;
            }
            if (inside(x, y, square) && pixelAt(spriteSheet, SPR_CURSOR.x + x - square.x,
                                                SPR_CURSOR.y + y - square.y) != key) {
                continue;
            }
            wrong += pixelAt(screen, x, y) != expected;
        }
    }
    if (wrong == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << wrong << " pixels differ at (" << at.x << ", " << at.y << ")";
}

// A box sprite without its bottom row, which the horizontal line below it draws over.
SDL_Rect boxBody(const SDL_Rect &sprite) {
    SDL_Rect body = sprite;
    body.h -= 1;
    return body;
}

// Whether every pixel of the screen outside the `skip` rectangles is the board background's.
::testing::AssertionResult backgroundOutside(const std::vector<SDL_Rect> &skip) {
    int wrong = 0;
    std::string first;
    for (int y = 0; y < SCREEN_H; y++) {
        for (int x = 0; x < SCREEN_W; x++) {
            bool skipped = false;
            for (const SDL_Rect &r : skip) {
                skipped = skipped || inside(x, y, r);
            }
            if (!skipped && pixelAt(screen, x, y) != pixelAt(boardImage, x, y) && wrong++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    if (wrong == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << wrong << " pixels differ from the background, the first at " << first;
}

class MatchTest : public ScreenTest {
  protected:
    // Plays one match in which the human holds steps[i] at its i-th input step and then the quit
    // button. Every frame moves the test clock on by 100 ms, so each pass on the human's turn
    // takes a step. onFrame sees every presented frame with the number of the step taken in its
    // pass, -1 for none. Returns the number of steps taken before the quit.
    size_t playSteps(const std::vector<Held> &steps,
                     const std::function<void(int step)> &onFrame = nullptr) {
        size_t next = 0;
        Uint32 seen = lastInputTick;
        setTestClock(lastInputTick + 1000);
        setClockStepPerFrame(100);
        setFrameLimit(presentedFrames() + 2000);
        holdOnly(steps.empty() ? QUIT : steps[0]);
        setFrameHook([&](unsigned) {
            int step = -1;
            if (lastInputTick != seen) {
                seen = lastInputTick;
                step = static_cast<int>(next++);
                holdOnly(next < steps.size() ? steps[next] : QUIT);
            }
            if (onFrame) {
                onFrame(step);
            }
        });
        EXPECT_EQ(runMatch(), 0);
        EXPECT_EQ(matchRunning, 0);
        setFrameHook(nullptr);
        return next;
    }

    // Box (2, 2) lacking its bottom, (2, 5) its right and (2, 8) its top: after the human's first
    // line the computer takes them in that order (three box-stage draws above 15), then draws the
    // top of box (9, 9) at random and hands the turn back.
    void setUpComputerRun() {
        useBoard(8);
        drawSides(2, 2, "tlr", OWNER_HUMAN);
        drawSides(2, 5, "tlb", OWNER_HUMAN);
        drawSides(2, 8, "lrb", OWNER_HUMAN);
        scriptRandom({50, 50, 50, 50, 7, 7, 0});
    }
    const std::vector<Line> computerRun = {{2, 3, 0}, {3, 5, 1}, {2, 8, 0}, {9, 9, 0}};
};

TEST_F(MatchTest, EveryMatchStartsOnTheWholeBackgroundWithTheCursorOn77AndTheHumanToMove) {
    // A match before, ended by the computer's claim of the last box: its turn was on and the
    // cursor stood at (10, 10) when the match ended.
    useBoard(8);
    for (int x = 2; x <= 10; x++) {
        for (int y = 2; y <= 10; y++) {
            LineGrid[x][y] = {x < 10 ? OWNER_HUMAN : OWNER_NONE, y < 10 ? OWNER_HUMAN : OWNER_NONE};
        }
    }
    for (int x = 2; x <= 9; x++) {
        for (int y = 2; y <= 9; y++) {
            BoxGrid[x][y] = (x + y) % 2 ? OWNER_HUMAN : OWNER_COMPUTER;
        }
    }
    BoxGrid[9][9] = OWNER_NONE;
    LineGrid[9][10].horizontal = OWNER_NONE;
    LineGrid[10][9].vertical = OWNER_NONE;
    scriptRandom({50});
    playSteps({RIGHT, RIGHT, RIGHT, DOWN, DOWN, DOWN, ACTION | LEFT});
    ASSERT_EQ(BoxGrid[9][9], OWNER_COMPUTER) << "the computer should have ended that match";

    for (int size : {8, 10, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        useBoard(size);
        SDL_FillRect(screen, nullptr, displayValue(1, 2, 3));
        const unsigned drawsBefore = randomDraws();
        const int m = boardMargin;
        const SDL_Rect board = {static_cast<Sint16>(18 * m + 5), static_cast<Sint16>(18 * m + 5),
                                static_cast<Uint16>(18 * (12 - 2 * m) + 13),
                                static_cast<Uint16>(18 * (12 - 2 * m) + 13)};
        const SDL_Rect computerDigit = {270, 30, DIGIT_W, DIGIT_H};
        const SDL_Rect humanDigit = {270, 94, DIGIT_W, DIGIT_H};
        int frames = 0;
        // The first step draws the line to the left of the cursor: the human moves first.
        playSteps({ACTION | LEFT}, [&](int step) {
            if (++frames > 1) {
                return;
            }
            EXPECT_EQ(step, 0);
            EXPECT_EQ(cursorOnScreen(), Dot(7, 7));
            EXPECT_TRUE(backgroundOutside({board, computerDigit, humanDigit}));
            EXPECT_TRUE(screenShows(resultSheet, digitCell(0), computerDigit.x, computerDigit.y));
            EXPECT_TRUE(screenShows(resultSheet, digitCell(0), humanDigit.x, humanDigit.y));
            EXPECT_EQ(linesOf(OWNER_HUMAN), std::vector<Line>({{6, 7, 0}}));
            EXPECT_TRUE(linesOf(OWNER_COMPUTER).empty());
            EXPECT_EQ(randomDraws(), drawsBefore);
        });
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(linesOf(OWNER_COMPUTER).size(), 1u) << "the computer answers the first line";
    }
}

struct MoveRow {
    Held held;
    int dx, dy;
};

TEST_F(MatchTest, MoveModeTakesTheFirstHeldDirectionInTheOrderLeftDownUpRight) {
    const MoveRow rows[] = {
        {LEFT, -1, 0},
        {DOWN, 0, 1},
        {UP, 0, -1},
        {RIGHT, 1, 0},
        {LEFT | DOWN, -1, 0},
        {UP | DOWN, 0, 1},
        {DOWN | RIGHT, 0, 1},
        {UP | RIGHT, 0, -1},
        {LEFT | RIGHT, -1, 0},
        {ALL_DIRECTIONS, -1, 0},
        {UP | DOWN | RIGHT, 0, 1},
        {0, 0, 0},
    };
    for (const MoveRow &row : rows) {
        SCOPED_TRACE("held " + std::to_string(row.held));
        useBoard(12);
        markX = 3;
        markY = 4;
        playSteps({row.held}, [&](int step) {
            EXPECT_EQ(step, 0);
            EXPECT_EQ(cursorOnScreen(), Dot(7 + row.dx, 7 + row.dy));
            EXPECT_EQ(markX, -1);
            EXPECT_EQ(markY, -1);
        });
        EXPECT_TRUE(linesOf(OWNER_HUMAN).empty());
        EXPECT_EQ(randomDraws(), 0u);
    }
}

TEST_F(MatchTest, HeldDirectionsStopAtTheEdgeOfEveryBoard) {
    for (int size : {8, 10, 12}) {
        for (Held direction : {LEFT, UP, DOWN, RIGHT}) {
            SCOPED_TRACE("board " + std::to_string(size) + ", held " + std::to_string(direction));
            useBoard(size);
            const int dx = direction == LEFT ? -1 : direction == RIGHT ? 1 : 0;
            const int dy = direction == UP ? -1 : direction == DOWN ? 1 : 0;
            Dot expected(7, 7);
            playSteps(std::vector<Held>(9, direction), [&](int step) {
                ASSERT_GE(step, 0);
                expected.first =
                    std::min(std::max(expected.first + dx, boardMargin), boardLastDot());
                expected.second =
                    std::min(std::max(expected.second + dy, boardMargin), boardLastDot());
                EXPECT_EQ(cursorOnScreen(), expected) << "step " << step;
            });
            EXPECT_TRUE(expected.first == boardMargin || expected.first == boardLastDot() ||
                        expected.second == boardMargin || expected.second == boardLastDot());
        }
    }
}

TEST_F(MatchTest, AHeldDirectionMovesTheCursorOncePer76MillisecondsHoweverFastThePasses) {
    struct Row {
        Uint32 frameMs;               // the clock's advance from one pass to the next
        std::vector<unsigned> passes; // the passes whose frames show the cursor moved
    };
    const Row rows[] = {
        {1, {1, 77, 153, 229}}, {20, {1, 5, 9, 13}}, {25, {1, 5, 9, 13}},
        {38, {1, 3, 5, 7}},     {75, {1, 3, 5, 7}},  {76, {1, 2, 3, 4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE("clock +" + std::to_string(row.frameMs) + " ms per pass");
        resetGameStateKeepingScreen();
        useBoard(12);
        setClockStepPerRead(0);
        setClockStepPerFrame(row.frameMs);
        setTestClock(1000);
        lastInputTick = 1000 - INPUT_STEP_MS; // the first pass may take a step
        holdOnly(LEFT);
        std::vector<unsigned> moved;
        Dot shown(7, 7);
        setFrameHook([&](unsigned frame) {
            const Dot now = cursorOnScreen();
            if (now != shown) {
                moved.push_back(frame);
                shown = now;
            }
            if (moved.size() == row.passes.size()) {
                holdOnly(QUIT); // taken at the next step, on the same pace
            }
        });
        EXPECT_EQ(runMatch(), 0);
        setFrameHook(nullptr);
        EXPECT_EQ(moved, row.passes);
        EXPECT_EQ(shown, Dot(7 - static_cast<int>(row.passes.size()), 7));
        const unsigned gap = row.passes[1] - row.passes[0];
        EXPECT_EQ(presentedFrames(), row.passes.back() + gap - 1) << "the quit waits its turn too";
    }
}

TEST_F(MatchTest, TheMarkLeftByTheLastMatchShowsUntilTheNextMatchsFirstStep) {
    // The last match was left with Action and Down held on dot (5, 6): a line down, and the mark
    // on its far end.
    useBoard(12);
    playSteps({LEFT, LEFT, UP, ACTION | DOWN | QUIT});
    ASSERT_EQ(LineGrid[5][6].vertical, OWNER_HUMAN);
    ASSERT_EQ(markX, 5);
    ASSERT_EQ(markY, 7);

    // The next match begins right after the menu's confirming step, Left held from then on.
    useBoard(10);
    setClockStepPerRead(0);
    setClockStepPerFrame(20);
    lastInputTick = testClockNow();
    holdOnly(LEFT);
    const unsigned before = presentedFrames();
    std::vector<bool> marked;
    setFrameHook([&](unsigned frame) {
        const SDL_Rect dot = dotRect(5, 7);
        marked.push_back(screenShows(spriteSheet, SPR_DOT_MARKED, dot.x, dot.y));
        EXPECT_TRUE(
            screenShows(spriteSheet, marked.back() ? SPR_DOT_MARKED : SPR_DOT, dot.x, dot.y));
        if (frame - before == 5) {
            holdOnly(QUIT);
        }
    });
    EXPECT_EQ(runMatch(), 0);
    setFrameHook(nullptr);
    // Passes 1 to 4 come within 76 ms of the menu's step; pass 5 moves the cursor and drops
    // the mark.
    EXPECT_EQ(marked, std::vector<bool>({true, true, true, true, false, false, false, false}));
}

// One line step: the cursor brought to (cx, cy) by `moves`, `drawn` lines already the
// computer's, then the action button with `held`.
struct LineRow {
    const char *what;
    int size;
    std::vector<Held> moves;
    int cx, cy;
    std::vector<Line> drawn;
    Held held;
    Line expected; // NO_LINE when nothing is to be drawn
    int markX, markY;
};

TEST_F(MatchTest, LineModeTestsLeftUpDownRightAndPassesOverEdgesAndDrawnLines) {
    const LineRow rows[] = {
        {"all held, all free", 12, {}, 7, 7, {}, ALL_DIRECTIONS, {6, 7, 0}, 6, 7},
        {"up before down", 12, {}, 7, 7, {}, UP | DOWN, {7, 6, 1}, 7, 6},
        {"up drawn: down", 12, {}, 7, 7, {{7, 6, 1}}, UP | DOWN, {7, 7, 1}, 7, 8},
        {"left drawn: up", 12, {}, 7, 7, {{6, 7, 0}}, ALL_DIRECTIONS, {7, 6, 1}, 7, 6},
        {"left, up, down drawn: right",
         12,
         {},
         7,
         7,
         {{6, 7, 0}, {7, 6, 1}, {7, 7, 1}},
         ALL_DIRECTIONS,
         {7, 7, 0},
         8,
         7},
        {"all drawn: nothing",
         12,
         {},
         7,
         7,
         {{6, 7, 0}, {7, 6, 1}, {7, 7, 1}, {7, 7, 0}},
         ALL_DIRECTIONS,
         NO_LINE,
         7,
         7},
        {"down before right", 12, {}, 7, 7, {}, DOWN | RIGHT, {7, 7, 1}, 7, 8},
        {"right alone", 12, {}, 7, 7, {}, RIGHT, {7, 7, 0}, 8, 7},
        {"action alone", 12, {}, 7, 7, {}, 0, NO_LINE, 7, 7},
        {"left edge", 8, {LEFT, LEFT, LEFT, LEFT, LEFT}, 2, 7, {}, LEFT | RIGHT, {2, 7, 0}, 3, 7},
        {"top edge", 8, {UP, UP, UP, UP, UP}, 7, 2, {}, UP | DOWN, {7, 2, 1}, 7, 3},
        {"bottom edge", 8, {DOWN, DOWN, DOWN}, 7, 10, {}, DOWN | RIGHT, {7, 10, 0}, 8, 10},
        {"right edge", 8, {RIGHT, RIGHT, RIGHT}, 10, 7, {}, RIGHT, NO_LINE, 10, 7},
        {"bottom-right corner",
         8,
         {RIGHT, RIGHT, RIGHT, DOWN, DOWN, DOWN},
         10,
         10,
         {},
         DOWN | RIGHT,
         NO_LINE,
         10,
         10},
        {"top-left corner",
         8,
         {LEFT, LEFT, LEFT, LEFT, LEFT, UP, UP, UP, UP, UP},
         2,
         2,
         {},
         ALL_DIRECTIONS,
         {2, 2, 1},
         2,
         3},
        {"left edge of the largest board",
         12,
         {LEFT, LEFT, LEFT, LEFT, LEFT, LEFT, LEFT},
         0,
         7,
         {},
         LEFT | UP,
         {0, 6, 1},
         0,
         6},
        {"inner dot of a small board", 10, {LEFT}, 6, 7, {}, LEFT | RIGHT, {5, 7, 0}, 5, 7},
    };
    for (const LineRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetGameStateKeepingScreen();
        useBoard(row.size);
        for (const Line &line : row.drawn) {
            lineOwner(line.x, line.y, line.vertical) = OWNER_COMPUTER;
        }
        std::vector<Held> steps = row.moves;
        steps.push_back(ACTION | row.held);
        const int lineStep = static_cast<int>(row.moves.size());
        bool seen = false;
        playSteps(steps, [&](int step) {
            if (step != lineStep) {
                return;
            }
            seen = true;
            EXPECT_EQ(cursorOnScreen(), Dot(row.cx, row.cy)) << "the cursor stays in line mode";
            const std::vector<Line> human = linesOf(OWNER_HUMAN);
            if (row.expected == NO_LINE) {
                EXPECT_TRUE(human.empty()) << human.front();
            } else {
                EXPECT_EQ(human, std::vector<Line>({row.expected}));
            }
            EXPECT_EQ(markX, row.markX);
            EXPECT_EQ(markY, row.markY);
            EXPECT_EQ(linesOf(OWNER_COMPUTER).size(), row.drawn.size());
        });
        EXPECT_TRUE(seen);
        // A drawn line that claims nothing hands the turn over; no line keeps it.
        EXPECT_EQ(randomDraws() > 0, !(row.expected == NO_LINE));
    }
}

TEST_F(MatchTest, TheActionButtonAloneMarksTheDotAndKeepsTheTurn) {
    useBoard(10);
    std::vector<int> steps;
    playSteps({ACTION, ACTION, LEFT, ACTION}, [&](int step) {
        steps.push_back(step);
        if (step == 0 || step == 1 || step == 3) {
            EXPECT_EQ(markX, step == 3 ? 6 : 7);
            EXPECT_EQ(markY, 7);
            const SDL_Rect dot = dotRect(markX, markY);
            EXPECT_TRUE(shownBesideCursor(SPR_DOT_MARKED, dot, Dot(step == 3 ? 6 : 7, 7)));
        }
        if (step == 2) {
            EXPECT_EQ(markX, -1);
            const SDL_Rect dot = dotRect(7, 7);
            EXPECT_TRUE(shownBesideCursor(SPR_DOT, dot, Dot(6, 7)));
        }
    });
    // Every pass took a human step: the computer never had the turn.
    EXPECT_EQ(steps, std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(randomDraws(), 0u);
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            EXPECT_EQ(LineGrid[x][y].horizontal + LineGrid[x][y].vertical, 0);
        }
    }
}

struct ClaimRow {
    const char *what;
    std::vector<std::pair<Dot, const char *>> sides; // boxes and their sides drawn beforehand
    std::vector<Dot> claimed;                        // by the first step
    Line second;                                     // the second step's line
};

TEST_F(MatchTest, OneLinePerStepAndALineThatClaimsKeepsTheTurn) {
    const ClaimRow rows[] = {
        {"one box", {{{6, 7}, "lrb"}}, {{6, 7}}, {7, 6, 1}},
        {"two boxes", {{{6, 7}, "lrb"}, {{6, 6}, "tlr"}}, {{6, 7}, {6, 6}}, {7, 7, 0}},
    };
    for (const ClaimRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetGameStateKeepingScreen();
        useBoard(12);
        for (const auto &box : row.sides) {
            drawSides(box.first.first, box.first.second, box.second, OWNER_COMPUTER);
        }
        const size_t drawnBefore = linesOf(OWNER_COMPUTER).size();
        std::vector<int> steps;
        // Every direction held at both steps: the first draws the line to the left and claims,
        // the second the first free line in the order up, down, right.
        playSteps({ACTION | ALL_DIRECTIONS, ACTION | ALL_DIRECTIONS}, [&](int step) {
            steps.push_back(step);
            if (step == 0) {
                EXPECT_EQ(linesOf(OWNER_HUMAN), std::vector<Line>({{6, 7, 0}}));
                for (const Dot &box : row.claimed) {
                    EXPECT_EQ(BoxGrid[box.first][box.second], OWNER_HUMAN);
                    const SDL_Rect r = boxRect(box.first, box.second);
                    EXPECT_TRUE(shownBesideCursor(boxBody(SPR_BOX_HUMAN), r, Dot(7, 7)));
                }
                EXPECT_EQ(humanScore, static_cast<int>(row.claimed.size()));
                EXPECT_TRUE(screenShows(resultSheet, digitCell(humanScore), 270, 94));
            }
            if (step == 1) {
                EXPECT_EQ(linesOf(OWNER_HUMAN), std::vector<Line>({{6, 7, 0}, row.second}));
                EXPECT_EQ(randomDraws(), 0u) << "the computer moved between the two steps";
            }
        });
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[0], 0);
        EXPECT_EQ(steps[1], 1) << "the human's turn went on to the next pass";
        // The second line claimed nothing: the computer answered it with one line.
        EXPECT_EQ(linesOf(OWNER_COMPUTER).size(), drawnBefore + 1);
        EXPECT_EQ(humanScore, static_cast<int>(row.claimed.size()));
    }
}

TEST_F(MatchTest, TheHumansLineIsShownBeforeTheComputerRepliesThenOneComputerLinePerFrame) {
    setUpComputerRun();
    std::vector<int> steps;
    playSteps({ACTION | LEFT, RIGHT}, [&](int step) {
        steps.push_back(step);
        const size_t frame = steps.size();
        const std::vector<Line> computer = linesOf(OWNER_COMPUTER);
        if (frame == 1) {
            EXPECT_EQ(LineGrid[6][7].horizontal, OWNER_HUMAN);
            const SDL_Rect r = hlineRect(6, 7);
            EXPECT_TRUE(shownBesideCursor(SPR_HLINE_HUMAN, r, Dot(7, 7)));
            EXPECT_TRUE(computer.empty());
            EXPECT_EQ(randomDraws(), 0u);
            return;
        }
        // Frame n shows the first n - 1 lines of the computer's run, the newest highlighted.
        ASSERT_LE(frame, computerRun.size() + 1);
        std::vector<Line> expected(computerRun.begin(), computerRun.begin() + (frame - 1));
        EXPECT_EQ(computer.size(), expected.size());
        for (size_t i = 0; i < expected.size(); i++) {
            const Line &line = expected[i];
            EXPECT_EQ(lineOwner(line.x, line.y, line.vertical), OWNER_COMPUTER) << line;
            const bool newest = i + 1 == expected.size();
            const SDL_Rect r =
                line.vertical ? vlineRect(line.x, line.y) : hlineRect(line.x, line.y);
            const SDL_Rect &sprite = line.vertical ? (newest ? SPR_VLINE_LAST : SPR_VLINE_COMPUTER)
                                                   : (newest ? SPR_HLINE_LAST : SPR_HLINE_COMPUTER);
            EXPECT_TRUE(shownBesideCursor(sprite, r, Dot(frame == 5 ? 8 : 7, 7)))
                << "frame " << frame << " " << line;
        }
    });
    // The human's two steps, with the computer's four passes between them; then the quit.
    EXPECT_EQ(steps, std::vector<int>({0, -1, -1, -1, 1}));
    EXPECT_EQ(computerScore, 3);
    EXPECT_EQ(randomDraws(), 7u);
}

TEST_F(MatchTest, QuitIsIgnoredWhileTheComputerMovesAndTakenAtTheHumansNextStep) {
    setUpComputerRun();
    const size_t humanLines = linesOf(OWNER_HUMAN).size() + 1;
    Uint32 tickAfterLine = 0;
    std::vector<int> quitHeld;
    // The quit button goes down right after the human's line, while the computer is to move.
    playSteps({ACTION | LEFT}, [&](int step) {
        if (step == 0) {
            tickAfterLine = lastInputTick;
        } else {
            quitHeld.push_back(InputFlags[INPUT_QUIT]);
        }
    });
    // The computer made all four of its lines with the quit button held through three frames.
    EXPECT_EQ(quitHeld, std::vector<int>({1, 1, 1}));
    EXPECT_EQ(presentedFrames(), 4u);
    for (const Line &line : computerRun) {
        EXPECT_EQ(lineOwner(line.x, line.y, line.vertical), OWNER_COMPUTER) << line;
    }
    // The quit step changed nothing, not even the time of the last step.
    EXPECT_EQ(lastInputTick, tickAfterLine);
    EXPECT_EQ(linesOf(OWNER_HUMAN).size(), humanLines);
}

TEST_F(MatchTest, QuitWithActionAndADirectionDrawsTheLineKeepsItsClaimsAndShowsNothingMore) {
    for (bool claims : {true, false}) {
        SCOPED_TRACE(claims ? "the line claims a box" : "the line claims nothing");
        resetGameStateKeepingScreen();
        useBoard(12);
        if (claims) {
            drawSides(7, 7, "lrb", OWNER_COMPUTER);
        }
        Uint32 tickBefore = 0;
        // One step right to (8, 7), then the line to the left with the quit button held.
        const size_t steps =
            playSteps({RIGHT, ACTION | LEFT | QUIT}, [&](int) { tickBefore = lastInputTick; });
        EXPECT_EQ(steps, 1u);
        EXPECT_EQ(presentedFrames(), 1u) << "no frame after the quit";
        EXPECT_EQ(lastInputTick, tickBefore);
        EXPECT_EQ(linesOf(OWNER_HUMAN), std::vector<Line>({{7, 7, 0}}));
        EXPECT_EQ(BoxGrid[7][7], claims ? OWNER_HUMAN : OWNER_NONE);
        EXPECT_EQ(humanScore, claims ? 1 : 0);
        EXPECT_EQ(randomDraws(), 0u) << "the computer does not answer a line drawn while quitting";
        EXPECT_EQ(linesOf(OWNER_COMPUTER).size(), claims ? 3u : 0u);
    }
}

} // namespace
