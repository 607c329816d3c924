// The duel's built-in players for the human's side, on the game's board model.
#include "players.h"
#include "solver.h"

#include "match/board.h"
#include "match/computer.h"
#include "match/strong_computer.h"
#include "match/tally.h"
#include "platform/platform.h"

#include <cstring>

SolverRecord solverRecord;

namespace {

struct Line {
    int x, y, vertical;
};

const int MAX_LINES = 2 * 12 * 13;

bool boxOnBoard(int x, int y) {
    return x >= boardMargin && y >= boardMargin && x <= boardLastBox() && y <= boardLastBox();
}

int freeSides(int x, int y) {
    return 4 - isDrawn(LineGrid[x][y].horizontal) - isDrawn(LineGrid[x][y].vertical) -
           isDrawn(LineGrid[x + 1][y].vertical) - isDrawn(LineGrid[x][y + 1].horizontal);
}

// The free lines of the board, column by column.
int freeLines(Line *out) {
    int count = 0;
    const int last = boardLastDot();
    for (int x = boardMargin; x <= last; x++) {
        for (int y = boardMargin; y <= last; y++) {
            if (x < last && !isDrawn(LineGrid[x][y].horizontal)) {
                out[count++] = {x, y, 0};
            }
            if (y < last && !isDrawn(LineGrid[x][y].vertical)) {
                out[count++] = {x, y, 1};
            }
        }
    }
    return count;
}

// The boxes beside a line that lie on the board; returns how many.
int boxesBeside(const Line &l, int bx[2], int by[2]) {
    int count = 0;
    const int ox = l.vertical ? l.x - 1 : l.x;
    const int oy = l.vertical ? l.y : l.y - 1;
    if (boxOnBoard(l.x, l.y)) {
        bx[count] = l.x;
        by[count++] = l.y;
    }
    if (boxOnBoard(ox, oy)) {
        bx[count] = ox;
        by[count++] = oy;
    }
    return count;
}

// Whether a line leaves some box beside it with `sides` free sides or fewer before it is drawn.
bool touchesBoxWith(const Line &l, int sides) {
    int bx[2], by[2];
    const int n = boxesBeside(l, bx, by);
    for (int i = 0; i < n; i++) {
        if (freeSides(bx[i], by[i]) <= sides) {
            return true;
        }
    }
    return false;
}

bool isSafe(const Line &l) {
    return !touchesBoxWith(l, 2);
}

bool drawForHuman(const Line &l) {
    return drawLine(l.x, l.y, l.vertical, OWNER_HUMAN);
}

int randomPick(int count) {
    return count == 1 ? 0 : sysRandom() % count;
}

// The four sides of box (x, y) and the box across each (x of -1 off the board).
void sidesOf(int x, int y, Line sides[4], int nx[4], int ny[4]) {
    sides[0] = {x, y, 0};
    nx[0] = x, ny[0] = y - 1;
    sides[1] = {x, y + 1, 0};
    nx[1] = x, ny[1] = y + 1;
    sides[2] = {x, y, 1};
    nx[2] = x - 1, ny[2] = y;
    sides[3] = {x + 1, y, 1};
    nx[3] = x + 1, ny[3] = y;
    for (int s = 0; s < 4; s++) {
        if (!boxOnBoard(nx[s], ny[s])) {
            nx[s] = -1;
        }
    }
}

bool sameLine(const Line &a, const Line &b) {
    return a.x == b.x && a.y == b.y && a.vertical == b.vertical;
}

// The free side of box (x, y) other than `except`, and the box across it.
bool nextFreeSide(int x, int y, const Line *except, Line &side, int &nx, int &ny) {
    Line sides[4];
    int bx[4], by[4];
    sidesOf(x, y, sides, bx, by);
    for (int s = 0; s < 4; s++) {
        if (!isDrawn(lineOwner(sides[s].x, sides[s].y, sides[s].vertical)) &&
            (except == nullptr || !sameLine(sides[s], *except))) {
            side = sides[s];
            nx = bx[s];
            ny = by[s];
            return true;
        }
    }
    return false;
}

// A run of boxes that can be taken now (see the strong computer's arms): its length, whether
// it is what is left of a loop, the line taking its first box and, with two (four) left, the
// line handing them over.
struct Arm {
    int length;
    int loop;
    Line take;
    Line hand;
};

int findArms(Arm *arms) {
    int seen[15][15];
    std::memset(seen, 0, sizeof seen);
    int count = 0;
    for (int x = boardMargin; x <= boardLastBox(); x++) {
        for (int y = boardMargin; y <= boardLastBox(); y++) {
            if (seen[x][y] || freeSides(x, y) != 1) {
                continue;
            }
            seen[x][y] = 1;
            Arm &arm = arms[count++];
            int nx = -1;
            int ny = -1;
            nextFreeSide(x, y, nullptr, arm.take, nx, ny);
            arm.length = 1;
            arm.loop = 0;
            arm.hand = arm.take;
            Line via = arm.take;
            while (nx >= 0 && freeSides(nx, ny) <= 2) {
                seen[nx][ny] = 1;
                arm.length++;
                if (freeSides(nx, ny) == 1) {
                    arm.loop = 1;
                    break;
                }
                int cx = nx, cy = ny;
                Line next;
                nextFreeSide(cx, cy, &via, next, nx, ny);
                via = next;
                if (arm.length == 2) {
                    arm.hand = next;
                }
            }
        }
    }
    return count;
}

// The chains and loops of a position with no box to take: how many short chains (one or two
// boxes), and the value of the long ones and loops to the side in control, roughly (each kept
// chain costs two boxes handed back, each loop four, the last chain none).
struct Chains {
    int shortChains;
    int longOnes;
    int controlValue;
    Line opening; // the line of the smallest component in the endgame's usual order
};

Chains countChains() {
    int seen[15][15];
    std::memset(seen, 0, sizeof seen);
    Chains c = {0, 0, 0, {-1, -1, -1}};
    int bestRank = 1 << 30;
    int longChains = 0;
    int loops = 0;
    int longBoxes = 0;
    for (int x = boardMargin; x <= boardLastBox(); x++) {
        for (int y = boardMargin; y <= boardLastBox(); y++) {
            if (seen[x][y] || freeSides(x, y) != 2) {
                continue;
            }
            seen[x][y] = 1;
            int length = 1;
            bool loop = false;
            Line ends[2];
            Line firstSides[2];
            int stepsOut[2] = {0, 0};
            Line firstSide;
            int nx = -1;
            int ny = -1;
            nextFreeSide(x, y, nullptr, firstSide, nx, ny);
            for (int dir = 0; dir < 2 && !loop; dir++) {
                Line via;
                if (dir == 0) {
                    via = firstSide;
                } else {
                    nextFreeSide(x, y, &firstSide, via, nx, ny);
                }
                firstSides[dir] = via;
                while (nx >= 0 && freeSides(nx, ny) == 2) {
                    if (nx == x && ny == y) {
                        loop = true;
                        break;
                    }
                    seen[nx][ny] = 1;
                    length++;
                    stepsOut[dir]++;
                    int cx = nx, cy = ny;
                    Line next;
                    nextFreeSide(cx, cy, &via, next, nx, ny);
                    via = next;
                }
                ends[dir] = via;
            }
            Line opening;
            int rank;
            if (loop) {
                opening = firstSide;
                rank = 1000 + length;
                loops++;
                longBoxes += length;
            } else if (length <= 2) {
                opening =
                    length == 1 ? ends[0] : (stepsOut[0] == 1 ? firstSides[0] : firstSides[1]);
                rank = length;
                c.shortChains++;
            } else {
                opening = ends[0];
                rank = 2000 + length;
                longChains++;
                longBoxes += length;
            }
            if (rank < bestRank) {
                bestRank = rank;
                c.opening = opening;
            }
        }
    }
    c.longOnes = longChains + loops;
    c.controlValue = longBoxes - 4 * longChains - 8 * loops + (longChains > 0 ? 4 : 0);
    return c;
}

// Whether, with no safe line left and the other side to move, the side that just moved will be
// in control: the other side opens the short chains in turn, and the first long one with an even
// number of short ones.
bool controlAfter() {
    const Chains c = countChains();
    return c.longOnes > 0 && c.shortChains % 2 == 0;
}

bool anySafe() {
    Line lines[MAX_LINES];
    const int n = freeLines(lines);
    for (int i = 0; i < n; i++) {
        if (isSafe(lines[i])) {
            return true;
        }
    }
    return false;
}

// Stores a line for looking ahead (drawn, no claim) and takes it back.
void mark(const Line &l, Owner owner) {
    lineOwner(l.x, l.y, l.vertical) = owner;
}

// With few safe lines left: 2 for a line after which the other side must open the first long
// chain, 0 for one that lets the other side make it so, 1 otherwise.
int safeLineScore(const Line &l) {
    mark(l, OWNER_HUMAN);
    int score = 1;
    Line replies[MAX_LINES];
    const int n = freeLines(replies);
    bool replySafe = false;
    for (int i = 0; i < n && score == 1; i++) {
        if (!isSafe(replies[i])) {
            continue;
        }
        replySafe = true;
        mark(replies[i], OWNER_COMPUTER);
        if (!anySafe() && controlAfter()) {
            score = 0;
        }
        mark(replies[i], OWNER_NONE);
    }
    if (!replySafe) {
        score = controlAfter() ? 2 : 0;
    }
    mark(l, OWNER_NONE);
    return score;
}

} // namespace

bool classicPlaysHuman() {
    // The classic computer draws its line; it is taken back, with any box it claimed, the scores
    // and the latest-line marker, and drawn again for the human.
    Owner boxes[GRID_CELLS][GRID_CELLS];
    std::memcpy(boxes, BoxGrid, sizeof boxes);
    const int human = humanScore, computer = computerScore;
    const int markX = lastCpuX, markY = lastCpuY, markVertical = lastCpuVertical;
    computerMove();
    const Line l = {lastCpuX, lastCpuY, lastCpuVertical};
    lineOwner(l.x, l.y, l.vertical) = OWNER_NONE;
    std::memcpy(BoxGrid, boxes, sizeof boxes);
    humanScore = human;
    computerScore = computer;
    lastCpuX = markX;
    lastCpuY = markY;
    lastCpuVertical = markVertical;
    return drawForHuman(l);
}

bool strongPlaysHuman() {
    Line l;
    strongComputerChoose(l.x, l.y, l.vertical);
    return drawForHuman(l);
}

bool beginnerPlaysHuman() {
    Line lines[MAX_LINES];
    const int n = freeLines(lines);
    for (int i = 0; i < n; i++) {
        if (touchesBoxWith(lines[i], 1)) {
            return drawForHuman(lines[i]);
        }
    }
    Line safe[MAX_LINES];
    int safeCount = 0;
    for (int i = 0; i < n; i++) {
        if (isSafe(lines[i])) {
            safe[safeCount++] = lines[i];
        }
    }
    if (safeCount > 0) {
        return drawForHuman(safe[randomPick(safeCount)]);
    }
    return drawForHuman(lines[randomPick(n)]);
}

bool expertPlaysHuman() {
    Line lines[MAX_LINES];
    const int n = freeLines(lines);
    Arm arms[144];
    const int armCount = findArms(arms);
    if (armCount > 0) {
        int kept = -1;
        for (int i = 0; i < armCount && kept < 0; i++) {
            if (!arms[i].loop && arms[i].length >= 2) {
                kept = i;
            }
        }
        for (int i = 0; i < armCount && kept < 0; i++) {
            if (arms[i].loop && arms[i].length >= 4) {
                kept = i;
            }
        }
        if (kept >= 0) {
            // What is left once every box is taken: keep control when its value is more than
            // the boxes handed back.
            Line taken[MAX_LINES];
            int takenCount = 0;
            for (bool more = true; more;) {
                more = false;
                Line all[MAX_LINES];
                const int m = freeLines(all);
                for (int i = 0; i < m; i++) {
                    if (touchesBoxWith(all[i], 1)) {
                        mark(all[i], OWNER_HUMAN);
                        taken[takenCount++] = all[i];
                        more = true;
                        break;
                    }
                }
            }
            const int handBack = arms[kept].loop ? 4 : 2;
            bool keep = false;
            if (!anySafe()) {
                const Chains rest = countChains();
                keep = rest.longOnes > 0 && rest.controlValue > 2 * handBack;
            }
            for (int i = 0; i < takenCount; i++) {
                mark(taken[i], OWNER_NONE);
            }
            if (keep) {
                for (int i = 0; i < armCount; i++) {
                    if (i != kept) {
                        return drawForHuman(arms[i].take);
                    }
                }
                return drawForHuman(arms[kept].length > handBack ? arms[kept].take
                                                                 : arms[kept].hand);
            }
        }
        return drawForHuman(arms[0].take);
    }
    Line safe[MAX_LINES];
    int safeCount = 0;
    for (int i = 0; i < n; i++) {
        if (isSafe(lines[i])) {
            safe[safeCount++] = lines[i];
        }
    }
    if (safeCount == 0) {
        return drawForHuman(countChains().opening);
    }
    if (safeCount <= 12) {
        Line best[MAX_LINES];
        int bestCount = 0;
        int bestScore = -1;
        for (int i = 0; i < safeCount; i++) {
            const int score = safeLineScore(safe[i]);
            if (score > bestScore) {
                bestScore = score;
                bestCount = 0;
            }
            if (score == bestScore) {
                best[bestCount++] = safe[i];
            }
        }
        return drawForHuman(best[randomPick(bestCount)]);
    }
    return drawForHuman(safe[randomPick(safeCount)]);
}

int safeLinesLeft() {
    Line lines[MAX_LINES];
    const int n = freeLines(lines);
    int count = 0;
    for (int i = 0; i < n; i++) {
        count += isSafe(lines[i]);
    }
    return count;
}

bool solverPlaysHuman() {
    Line lines[MAX_LINES];
    const int n = freeLines(lines);
    Line safe[MAX_LINES];
    int safeCount = 0;
    for (int i = 0; i < n; i++) {
        if (isSafe(lines[i])) {
            safe[safeCount++] = lines[i];
        }
    }
    if (n > solverRecord.freeBefore) {
        // A new match.
        solverRecord.inEndgame = false;
        solverRecord.failedAt = SOLVER_TRY_SAFE_LINES + 1;
    }
    solverRecord.freeBefore = n;
    const bool firstEndgame = safeCount == 0 && !solverRecord.inEndgame;
    solverRecord.inEndgame = solverRecord.inEndgame || safeCount == 0;
    if (safeCount == 0 || safeCount < solverRecord.failedAt) {
        int value = 0;
        SolverLine best[SOLVER_MAX_LINES];
        const bool solved = solverSolve(SOLVER_MOVE_BUDGET, value);
        int count = solved ? solverBestLines(SOLVER_LINES_BUDGET, best) : -1;
        if (solved && count < 0) {
            count = solverBestMoves(SOLVER_LINES_BUDGET, best);
        }
        if (!solved && safeCount > 0) {
            solverRecord.failedAt = safeCount;
        }
        solverRecord.tried[safeCount]++;
        solverRecord.solved[safeCount] += count > 0;
        solverRecord.firstEndgames += firstEndgame;
        solverRecord.firstSolved += firstEndgame && count > 0;
        if (count > 0 && !solverRecord.exactSeen) {
            // The value is the solver's, the human's side, to move.
            solverRecord.exactSeen = true;
            solverRecord.exactMargin = computerScore - humanScore - value;
        }
        if (count > 0) {
            const SolverLine &l = best[randomPick(count)];
            return drawForHuman({l.x, l.y, l.vertical});
        }
    }
    for (int i = 0; i < n; i++) {
        if (touchesBoxWith(lines[i], 1)) {
            return drawForHuman(lines[i]);
        }
    }
    if (safeCount > 0) {
        return drawForHuman(safe[randomPick(safeCount)]);
    }
    return drawForHuman(lines[randomPick(n)]);
}
