// The strong computer: one line per call with the classic computer's claim and marker, the
// safe lines it keeps to, and endgames where the right line is known: the last boxes of a chain
// or a loop handed back, a chain of two opened in its middle, a loop opened before a chain, all
// boxes taken when keeping control does not pay.
#include "board_fixtures.h"
#include "harness.h"

#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/opponent.h"
#include "match/strong_computer.h"
#include "match/tally.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Box {
    int x, y;
};

bool isFree(const Line &line) {
    return ownerOf(line) == OWNER_NONE;
}

// The free lines of the board, in column order.
std::vector<Line> freeLines() {
    std::vector<Line> lines;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (lineOnBoard(x, y, vertical) && !isDrawn(lineOwner(x, y, vertical))) {
                    lines.push_back({x, y, vertical});
                }
            }
        }
    }
    return lines;
}

// The boxes beside a line, on the board.
std::vector<Box> boxesBeside(const Line &line) {
    std::vector<Box> boxes;
    for (const Box &b :
         {Box{line.x, line.y}, line.vertical ? Box{line.x - 1, line.y} : Box{line.x, line.y - 1}}) {
        if (boxOnBoard(b.x, b.y)) {
            boxes.push_back(b);
        }
    }
    return boxes;
}

// A line gives a box its third side when a box beside it has exactly two drawn.
bool givesThirdSide(const Line &line) {
    for (const Box &b : boxesBeside(line)) {
        if (sidesDrawn(b.x, b.y) == 2) {
            return true;
        }
    }
    return false;
}

bool completesBox(const Line &line) {
    for (const Box &b : boxesBeside(line)) {
        if (sidesDrawn(b.x, b.y) == 3) {
            return true;
        }
    }
    return false;
}

// How many boxes drawing `line` hands the other side: from each box it gives a third side, the
// run that can then be taken box by box, up to the edge or a box with three or four free sides.
int boxesHandedOver(const Line &line) {
    std::vector<Line> drawnHere = {line};
    ownerOf(line) = OWNER_HUMAN;
    std::vector<Box> run;
    for (const Box &b : boxesBeside(line)) {
        if (sidesDrawn(b.x, b.y) == 3) {
            run.push_back(b);
        }
    }
    int handed = 0;
    while (!run.empty()) {
        const Box b = run.back();
        run.pop_back();
        if (sidesDrawn(b.x, b.y) != 3) {
            continue;
        }
        handed++;
        const Line sides[4] = {{b.x, b.y, 0}, {b.x, b.y + 1, 0}, {b.x, b.y, 1}, {b.x + 1, b.y, 1}};
        for (const Line &taking : sides) {
            if (isFree(taking)) {
                ownerOf(taking) = OWNER_HUMAN;
                drawnHere.push_back(taking);
                for (const Box &next : boxesBeside(taking)) {
                    if (sidesDrawn(next.x, next.y) == 3) {
                        run.push_back(next);
                    }
                }
            }
        }
    }
    for (const Line &l : drawnHere) {
        ownerOf(l) = OWNER_NONE;
    }
    return handed;
}

class StrongComputerTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        matchRunning = 1;
        resetOpponent();
    }

    // The 8 x 8 board with every line drawn by the human but `free`, each box then complete
    // owned by the human, and the scores counted.
    void boardWithFree(const std::vector<Line> &free) {
        useBoard(8);
        const int m = boardMargin;
        const int last = boardLastDot();
        for (int x = m; x <= last; x++) {
            for (int y = m; y <= last; y++) {
                LineGrid[x][y].horizontal = x < last ? OWNER_HUMAN : OWNER_NONE;
                LineGrid[x][y].vertical = y < last ? OWNER_HUMAN : OWNER_NONE;
            }
        }
        for (const Line &line : free) {
            ownerOf(line) = OWNER_NONE;
        }
        int owned = 0;
        for (int x = m; x < last; x++) {
            for (int y = m; y < last; y++) {
                if (isBoxComplete(x, y) == 0) {
                    BoxGrid[x][y] = OWNER_HUMAN;
                    owned++;
                }
            }
        }
        humanScore = owned;
        computerScore = 0;
    }
};

// The bottom row of the 8 x 8 board as one chain of eight boxes, edge to edge.
std::vector<Line> longBottomChain() {
    std::vector<Line> lines;
    for (int x = 2; x <= 10; x++) {
        lines.push_back({x, 9, 1});
    }
    return lines;
}

std::vector<Line> join(std::vector<Line> a, const std::vector<Line> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(StrongComputerTest, DrawsOneLinePerCallWithTheClassicClaimAndMarker) {
    // A box to take (2, 2) beside an untouched board: the call takes it and moves again; the
    // next call draws one safe line and passes the turn.
    useBoard(8);
    drawSides(2, 2, "tlr");
    const int before = linesDrawn();
    EXPECT_EQ(strongComputerMove(), 0);
    EXPECT_EQ(linesDrawn(), before + 1);
    EXPECT_EQ(latestComputerLine(), (Line{2, 3, 0}));
    EXPECT_EQ(ownerOf(latestComputerLine()), OWNER_COMPUTER);
    EXPECT_EQ(BoxGrid[2][2], OWNER_COMPUTER);
    EXPECT_EQ(computerScore, 1);
    EXPECT_EQ(humanScore, 0);

    EXPECT_EQ(strongComputerMove(), 1);
    EXPECT_EQ(linesDrawn(), before + 2);
    EXPECT_EQ(ownerOf(latestComputerLine()), OWNER_COMPUTER);
    EXPECT_EQ(computerScore, 1);
}

TEST_F(StrongComputerTest, WithNoFreeLineDrawsNothingAndPassesTheTurn) {
    for (int size : {8, 10, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        useBoard(size);
        boardSize = size;
        for (const Line &line : freeLines()) {
            ownerOf(line) = OWNER_HUMAN;
        }
        placeComputerLine(boardMargin, boardMargin, 0); // a marker to keep (redrawn in place)
        const Line marker = latestComputerLine();
        const unsigned draws = randomDraws();
        EXPECT_EQ(strongComputerMove(), 1);
        EXPECT_EQ(latestComputerLine(), marker);
        EXPECT_EQ(randomDraws(), draws);
        int x = -1, y = -1, vertical = -1;
        EXPECT_FALSE(strongComputerChoose(x, y, vertical));
    }
}

TEST_F(StrongComputerTest, PlaysBothSidesOfAMatchNeverOpeningAChainOfTwoAtItsEnd) {
    // The strong computer's choice for whoever moves, drawn for that side, to the end of a match
    // on every size: each line is on the board and free; while a safe line is left, a line that
    // gives boxes away gives one, or a chain of two by its middle line (both boxes at once, so
    // that the other side cannot hand them back), or offers a long chain or a loop.
    for (int size : {8, 10, 12}) {
        SCOPED_TRACE("board " + std::to_string(size));
        useBoard(size);
        Owner mover = OWNER_HUMAN;
        int lines = 0;
        while (humanScore + computerScore < size * size) {
            const std::vector<Line> free = freeLines();
            ASSERT_FALSE(free.empty());
            const bool safeLeft = std::any_of(free.begin(), free.end(),
                                              [](const Line &l) { return !givesThirdSide(l); });
            int x, y, vertical;
            ASSERT_TRUE(strongComputerChoose(x, y, vertical));
            const Line line = {x, y, vertical};
            ASSERT_TRUE(lineOnBoard(x, y, vertical)) << line;
            ASSERT_TRUE(isFree(line)) << line;
            if (safeLeft && !completesBox(line) && givesThirdSide(line)) {
                if (boxesHandedOver(line) == 2) {
                    int third = 0;
                    for (const Box &b : boxesBeside(line)) {
                        third += sidesDrawn(b.x, b.y) == 2 ? 1 : 0;
                    }
                    EXPECT_EQ(third, 2) << line << " opens a chain of two at its end";
                }
            }
            if (!drawLine(x, y, vertical, mover)) {
                mover = mover == OWNER_HUMAN ? OWNER_COMPUTER : OWNER_HUMAN;
            }
            lines++;
        }
        EXPECT_EQ(lines, 2 * size * (size + 1));
    }
}

// An endgame on the 8 x 8 board: the free lines, the lines the computer draws in order (its
// turn ends with the last), and the boxes it then owns.
struct EndgameRow {
    const char *what;
    std::vector<Line> free;
    std::vector<Line> expected;
    std::vector<Box> taken;
    std::vector<Line> lastAnyOf; // when not empty: one more line, any of these, ends the turn
};

TEST_F(StrongComputerTest, PlaysTheKnownLineInEndgames) {
    // The chain of three along the top left: box (2, 2) open to the left edge, (3, 2), and (4, 2)
    // open to the top edge. The loop of four: boxes (2..3, 2..3) with their inner lines free.
    const std::vector<Line> chainOfThreeOpened = {{3, 2, 1}, {4, 2, 1}, {4, 2, 0}};
    const std::vector<Line> loopOpened = {{3, 3, 1}, {2, 3, 0}, {3, 3, 0}};
    const std::vector<Line> chainOfTwo = {{2, 2, 1}, {3, 2, 1}, {3, 2, 0}};
    const std::vector<Line> loopOfFour = {{3, 2, 1}, {3, 3, 1}, {2, 3, 0}, {3, 3, 0}};
    // Down the right edge: box (9, 2) open to the top edge, (9, 3), and (9, 4) open to the right.
    const std::vector<Line> chainOfThree = {{9, 2, 0}, {9, 3, 0}, {9, 4, 0}, {10, 4, 1}};
    // The bottom right corner box, open to the bottom and the right edge.
    const std::vector<Line> singleBox = {{9, 10, 0}, {10, 9, 1}};
    const EndgameRow rows[] = {
        {"a chain of three opened, a long chain left: take one, hand back the last two",
         join(chainOfThreeOpened, longBottomChain()),
         {{3, 2, 1}, {4, 2, 0}},
         {{2, 2}},
         {}},
        {"a loop of four opened, a long chain left: hand back all four",
         join(loopOpened, longBottomChain()),
         {{3, 3, 1}},
         {},
         {}},
        {"a chain of two and a long chain: the two opened in their middle",
         join(chainOfTwo, longBottomChain()),
         {{3, 2, 1}},
         {},
         {}},
        {"a chain of three and a loop of four: the loop opened first",
         join(loopOfFour, chainOfThree),
         {},
         {},
         loopOfFour},
        {"a chain of three opened, a single box left: take all three",
         join(chainOfThreeOpened, singleBox),
         {{3, 2, 1}, {4, 2, 1}, {4, 2, 0}},
         {{2, 2}, {3, 2}, {4, 2}},
         singleBox},
    };
    for (const EndgameRow &row : rows) {
        SCOPED_TRACE(row.what);
        resetTestPlatform();
        boardWithFree(row.free);
        const int computerBefore = computerScore;
        std::vector<Line> played;
        int result = 0;
        for (int calls = 0; result == 0 && calls < 20; calls++) {
            result = strongComputerMove();
            played.push_back(latestComputerLine());
        }
        EXPECT_EQ(result, 1) << "the turn passes";
        std::vector<Line> expected = row.expected;
        if (!row.lastAnyOf.empty()) {
            ASSERT_FALSE(played.empty());
            const Line last = played.back();
            EXPECT_NE(std::find(row.lastAnyOf.begin(), row.lastAnyOf.end(), last),
                      row.lastAnyOf.end())
                << last;
            expected.push_back(last);
        }
        EXPECT_EQ(played, expected);
        for (const Box &b : row.taken) {
            EXPECT_EQ(BoxGrid[b.x][b.y], OWNER_COMPUTER) << b.x << ", " << b.y;
        }
        EXPECT_EQ(computerScore - computerBefore, static_cast<int>(row.taken.size()));
    }
}

} // namespace
