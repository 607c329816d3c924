// The strong computer's game of control (control.h): each part of the position valued by Sprague
// and Grundy over the lines that do not let the other side hand boxes back, each such line's
// boxes taken by the other side before it moves.
#include "match/strong/control.h"

#include "match/strong/position.h"

#include <cstring>

namespace {

// Values of parts, by the key of their free lines: a part's value depends on its lines alone.
struct PartEntry {
    uint64_t key;
    int value;
};
const int PART_TABLE_SIZE = 1 << 16;
PartEntry partTable[PART_TABLE_SIZE];

// The work of the valuing under way, where it must stop, and whether it had to.
long controlWork;
long controlLimit;
bool controlGaveUp;
// The work of the move's valuings so far.
long moveControlWork;

// The lines being valued, level by level (a part, then the part's lines left by one of its
// lines, and so on): kept out of the stack, which the valuing goes deep in. A part at one level
// splits the lines it leaves at the next, so the deepest part is one level above the last.
const int CONTROL_LEVELS = 64;
int levelLines[CONTROL_LEVELS][MAX_LINES];      // a part's lines left by the line tried
int levelParts[CONTROL_LEVELS][MAX_LINES];      // the lines of a level sorted by part
int levelStarts[CONTROL_LEVELS][MAX_BOXES + 1]; // where each part's lines start among them
uint64_t levelTried[CONTROL_LEVELS][MAX_LINES]; // the keys of the lines left by the lines tried
int level;

// The part of each line being split into parts, and how far each part's lines are filled in.
int lineParts[MAX_LINES];
int partFill[MAX_LINES];

// Whether the line just drawn lets the other side hand boxes back: it leaves a box to be taken
// whose free side leads into a chain (a box with two free sides), so that the other side may
// take all but the last two or give those two back whole.
bool handsBackAfter(int line) {
    for (int k = 0; k < 2; k++) {
        const int box = lineBox[line][k];
        if (box == GROUND || freeSides[box] != 1) {
            continue;
        }
        const int next = across(freeLineOf(box, -1), box);
        if (next != GROUND && freeSides[next] <= 2) {
            return true;
        }
    }
    return false;
}

int valueOfLines(const int *lines, int count);

// The value of one part, its `count` free lines in `lines`: the least value that none of its
// lines leads to, each line's boxes (if it gives any) taken first; lines that lead to the same
// lines left are tried once.
int partValue(const int *lines, int count) {
    uint64_t key = 0;
    for (int i = 0; i < count; i++) {
        key ^= lineKey[lines[i]];
    }
    key = mix(key);
    PartEntry &entry = partTable[key & (PART_TABLE_SIZE - 1)];
    if (entry.key == key) {
        return entry.value;
    }
    controlWork += 1 + count / 2;
    if (controlWork > controlLimit || level + 1 >= CONTROL_LEVELS) {
        controlGaveUp = true;
        return 0;
    }
    uint64_t reached = 0;
    int *rest = levelLines[level];
    uint64_t *tried = levelTried[level];
    int triedCount = 0;
    level++;
    for (int i = 0; i < count && !controlGaveUp; i++) {
        const int base = undoTop;
        playAhead(lines[i]);
        if (!handsBackAfter(lines[i])) {
            captureFrom(lineBox[lines[i]], 2);
            int left = 0;
            uint64_t restKey = 0;
            for (int j = 0; j < count; j++) {
                if (drawn[lines[j]] == 0) {
                    rest[left++] = lines[j];
                    restKey ^= lineKey[lines[j]];
                }
            }
            bool again = false;
            for (int j = 0; j < triedCount && !again; j++) {
                again = tried[j] == restKey;
            }
            if (!again) {
                tried[triedCount++] = restKey;
                const int value = valueOfLines(rest, left);
                reached |= valueBit(value);
            }
        }
        undoTo(base);
    }
    level--;
    if (controlGaveUp) {
        return 0;
    }
    const int value = leastMissing(reached);
    entry = {key, value};
    return value;
}

// The XOR of the values of the parts that the free lines `lines` fall into (at most MAX_LINES),
// at the current level.
int valueOfLines(const int *lines, int count) {
    // The lines sorted by part, each part's lines together in the order given.
    int *sorted = levelParts[level];
    int *partStart = levelStarts[level];
    const int parts = groupByBoxes(lines, count, lineParts);
    for (int p = 0; p < parts; p++) {
        partStart[p] = 0;
    }
    for (int i = 0; i < count; i++) {
        partStart[lineParts[i]]++;
    }
    int next = 0;
    for (int p = 0; p < parts; p++) {
        const int size = partStart[p];
        partStart[p] = next;
        next += size;
    }
    partStart[parts] = next;
    for (int p = 0; p < parts; p++) {
        partFill[p] = partStart[p];
    }
    for (int i = 0; i < count; i++) {
        sorted[partFill[lineParts[i]]++] = lines[i];
    }
    int value = 0;
    for (int p = 0; p < parts && !controlGaveUp; p++) {
        value ^= partValue(sorted + partStart[p], partStart[p + 1] - partStart[p]);
    }
    return value;
}

// The value of the current position as the game of control within `limit` work, counted in
// `work`; -1 when it needs more or a box can be taken.
int valueWithin(long limit) {
    if (limit <= 0 || firstTakeable() != GROUND) {
        return -1;
    }
    int lines[MAX_LINES];
    int count = 0;
    for (int line = 0; line < lineTotal; line++) {
        if (drawn[line] == 0) {
            lines[count++] = line;
        }
    }
    controlWork = 0;
    controlLimit = limit;
    controlGaveUp = false;
    level = 0;
    const int value = valueOfLines(lines, count);
    work += controlWork;
    return controlGaveUp ? -1 : value;
}

} // namespace

int controlValue() {
    const long left = CONTROL_MOVE_BUDGET - moveControlWork;
    const long before = work;
    const int value = valueWithin(CONTROL_BUDGET < left ? CONTROL_BUDGET : left);
    moveControlWork += work - before;
    return value;
}

int controlValueWithin(long budget) {
    return valueWithin(CONTROL_BUDGET < budget ? CONTROL_BUDGET : budget);
}

void newControlMove() {
    moveControlWork = 0;
}

void resetControl() {
    std::memset(partTable, 0, sizeof partTable);
    moveControlWork = 0;
}
