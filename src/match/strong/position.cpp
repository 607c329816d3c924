// The strong computer's position: the board's geometry, the lines drawn and the free sides of the
// boxes, played and taken back while the engine looks ahead (position.h).
#include "match/strong/position.h"

#include "match/board.h"

int side;
int horizontalTotal;
int lineTotal;
int lineBox[MAX_LINES][2];
int boxLine[MAX_BOXES][4];
uint64_t lineKey[MAX_LINES];
unsigned char lineSideBit[MAX_LINES][2];

unsigned char drawn[MAX_LINES];
int freeSides[MAX_BOXES];
unsigned char freeSideBits[MAX_BOXES];
int freeLines;
uint64_t positionKey;
int undoTop;
uint64_t takeableBits[BOX_WORDS];
uint64_t chainBits[BOX_WORDS];
int junctionBoxes;

long work;

namespace {

// Lines drawn while looking ahead, to be taken back.
int undoStack[MAX_LINES];

// Boxes still to be taken by captureFrom (kept out of the stack, which the searches go deep in).
int captureWork[2 * MAX_BOXES];

void buildGeometry(int n) {
    if (side == n) {
        return;
    }
    side = n;
    horizontalTotal = n * (n + 1);
    lineTotal = 2 * horizontalTotal;
    for (int y = 0; y <= n; y++) {
        for (int x = 0; x < n; x++) {
            const int line = y * n + x;
            lineBox[line][0] = y > 0 ? (y - 1) * n + x : GROUND;
            lineBox[line][1] = y < n ? y * n + x : GROUND;
        }
    }
    for (int y = 0; y < n; y++) {
        for (int x = 0; x <= n; x++) {
            const int line = horizontalTotal + y * (n + 1) + x;
            lineBox[line][0] = x > 0 ? y * n + x - 1 : GROUND;
            lineBox[line][1] = x < n ? y * n + x : GROUND;
        }
    }
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n; x++) {
            const int box = y * n + x;
            boxLine[box][0] = y * n + x;
            boxLine[box][1] = (y + 1) * n + x;
            boxLine[box][2] = horizontalTotal + y * (n + 1) + x;
            boxLine[box][3] = horizontalTotal + y * (n + 1) + x + 1;
        }
    }
    for (int box = 0; box < n * n; box++) {
        for (int s = 0; s < 4; s++) {
            const int line = boxLine[box][s];
            lineSideBit[line][lineBox[line][0] == box ? 0 : 1] = static_cast<unsigned char>(1 << s);
        }
    }
    for (int line = 0; line < lineTotal; line++) {
        lineKey[line] = mix(static_cast<uint64_t>(n) * 1000 + static_cast<uint64_t>(line) + 1);
    }
}

} // namespace

uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void lineDot(int line, int &x, int &y, int &vertical) {
    if (line < horizontalTotal) {
        x = line % side;
        y = line / side;
        vertical = 0;
    } else {
        x = (line - horizontalTotal) % (side + 1);
        y = (line - horizontalTotal) / (side + 1);
        vertical = 1;
    }
}

void loadPosition() {
    buildGeometry(boardSize);
    freeLines = 0;
    positionKey = 0;
    for (int line = 0; line < lineTotal; line++) {
        int x, y, vertical;
        lineDot(line, x, y, vertical);
        drawn[line] = isDrawn(lineOwner(x + boardMargin, y + boardMargin, vertical)) ? 1 : 0;
        if (drawn[line]) {
            positionKey ^= lineKey[line];
        } else {
            freeLines++;
        }
    }
    for (int word = 0; word < BOX_WORDS; word++) {
        takeableBits[word] = 0;
        chainBits[word] = 0;
    }
    junctionBoxes = 0;
    for (int box = 0; box < side * side; box++) {
        freeSides[box] = 0;
        freeSideBits[box] = 0;
        for (int s = 0; s < 4; s++) {
            if (!drawn[boxLine[box][s]]) {
                freeSides[box]++;
                freeSideBits[box] = static_cast<unsigned char>(freeSideBits[box] | 1 << s);
            }
        }
        if (freeSides[box] == 1) {
            flipTakeable(box);
        } else if (freeSides[box] == 2) {
            flipChain(box);
        } else if (freeSides[box] >= 3) {
            junctionBoxes++;
        }
    }
    undoTop = 0;
}

int firstTakeable() {
    for (int word = 0; word < BOX_WORDS; word++) {
        if (takeableBits[word] != 0) {
            return word * 64 + __builtin_ctzll(takeableBits[word]);
        }
    }
    return GROUND;
}

int takeableBoxes(int *boxes) {
    int count = 0;
    for (int box = 0; box < side * side; box++) {
        if (freeSides[box] == 1) {
            boxes[count++] = box;
        }
    }
    return count;
}

void playAhead(int line) {
    play(line);
    undoStack[undoTop++] = line;
}

void undoTo(int base) {
    while (undoTop > base) {
        unplay(undoStack[--undoTop]);
    }
}

bool isSafe(int line) {
    if (drawn[line]) {
        return false;
    }
    for (int k = 0; k < 2; k++) {
        const int box = lineBox[line][k];
        if (box != GROUND && freeSides[box] < 3) {
            return false;
        }
    }
    return true;
}

bool hasSafeLine() {
    for (int line = 0; line < lineTotal; line++) {
        if (isSafe(line)) {
            return true;
        }
    }
    return false;
}

int captureFrom(const int *seeds, int seedCount) {
    int *queue = captureWork;
    int top = 0;
    for (int i = 0; i < seedCount && top < 2 * MAX_BOXES; i++) {
        if (seeds[i] != GROUND && freeSides[seeds[i]] == 1) {
            queue[top++] = seeds[i];
        }
    }
    int taken = 0;
    while (top > 0) {
        const int box = queue[--top];
        if (freeSides[box] != 1) {
            continue;
        }
        const int line = freeLineOf(box, -1);
        playAhead(line);
        for (int k = 0; k < 2; k++) {
            const int other = lineBox[line][k];
            if (other == GROUND) {
                continue;
            }
            if (freeSides[other] == 0) {
                taken++;
            } else if (freeSides[other] == 1 && top < 2 * MAX_BOXES) {
                queue[top++] = other;
            }
        }
    }
    return taken;
}

namespace {

// The boxes of the lines being grouped, joined: each box's representative, and its group.
int boxParent[MAX_BOXES];
int boxGroup[MAX_BOXES];

// The representative of `box`'s group, its path halved on the way.
int findGroup(int box) {
    while (boxParent[box] != box) {
        boxParent[box] = boxParent[boxParent[box]];
        box = boxParent[box];
    }
    return box;
}

} // namespace

int groupByBoxes(const int *lines, int count, int *group) {
    for (int i = 0; i < count; i++) {
        for (int k = 0; k < 2; k++) {
            const int box = lineBox[lines[i]][k];
            if (box != GROUND) {
                boxParent[box] = box;
                boxGroup[box] = -1;
            }
        }
    }
    for (int i = 0; i < count; i++) {
        const int a = lineBox[lines[i]][0], b = lineBox[lines[i]][1];
        if (a != GROUND && b != GROUND) {
            boxParent[findGroup(a)] = findGroup(b);
        }
    }
    int groups = 0;
    for (int i = 0; i < count; i++) {
        const int box =
            lineBox[lines[i]][0] != GROUND ? lineBox[lines[i]][0] : lineBox[lines[i]][1];
        const int root = findGroup(box);
        if (boxGroup[root] < 0) {
            boxGroup[root] = groups++;
        }
        group[i] = boxGroup[root];
    }
    return groups;
}

void resetPosition() {
    side = 0;
}
