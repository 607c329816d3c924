// Chains, loops and junctions of the strong computer's position (chains.h).
#include "match/strong/chains.h"

Component componentStack[COMPONENT_STACK];
int componentTop;

namespace {

// Boxes seen in the current walk over chains: seen when the mark equals the stamp.
int visitMark[MAX_BOXES];
int visitStamp;

// From `start` out through `line`, over boxes with two free sides: how many boxes it passed, the
// last line crossed, the line crossed into the last box passed (-1 for none) and what it ended at
// (0 the edge, 1 a junction, 2 back at `start`).
int walkChain(int start, int line, int &endLine, int &entered, int &endKind, int &endBox) {
    int box = start;
    int steps = 0;
    entered = -1;
    for (;;) {
        const int next = across(line, box);
        endBox = GROUND;
        if (next == GROUND) {
            endKind = 0;
            break;
        }
        if (next == start) {
            endKind = 2;
            break;
        }
        if (freeSides[next] != 2) {
            endKind = 1;
            endBox = next;
            break;
        }
        visitMark[next] = visitStamp;
        steps++;
        entered = line;
        line = freeLineOf(next, line);
        box = next;
    }
    endLine = line;
    return steps;
}

} // namespace

int findComponents(bool &junction) {
    visitStamp++;
    junction = junctionBoxes > 0;
    int count = 0;
    for (int word = 0; word < BOX_WORDS; word++) {
        for (uint64_t bits = chainBits[word]; bits != 0; bits &= bits - 1) {
            const int box = word * 64 + __builtin_ctzll(bits);
            if (visitMark[box] == visitStamp) {
                continue;
            }
            if (componentTop + count >= COMPONENT_STACK) {
                return -1;
            }
            visitMark[box] = visitStamp;
            const int first = freeLineOf(box, -1);
            const int second = freeLineOf(box, first);
            Component &c = componentStack[componentTop + count];
            int end1, entered1, kind1, box1;
            const int steps1 = walkChain(box, first, end1, entered1, kind1, box1);
            if (kind1 == 2) {
                c = {steps1 + 1, 1, 0, first, {GROUND, GROUND}, 0, 0};
            } else {
                int end2, entered2, kind2, box2;
                const int steps2 = walkChain(box, second, end2, entered2, kind2, box2);
                const int length = steps1 + steps2 + 1;
                // The line between the last box and the one before it on the second walk's side
                // (the middle of a chain of two), or an end of a single box.
                const int opening = length == 1 ? first : (steps2 > 0 ? entered2 : first);
                c = {length, 0, kind1 == 1 || kind2 == 1, opening, {box1, box2}, 0, 0};
            }
            count++;
        }
    }
    return count;
}

int findArms(Arm *arms) {
    visitStamp++;
    int count = 0;
    for (int box = 0; box < side * side; box++) {
        if (freeSides[box] != 1 || visitMark[box] == visitStamp) {
            continue;
        }
        visitMark[box] = visitStamp;
        Arm &arm = arms[count++];
        arm = {1, 0, freeLineOf(box, -1), -1};
        int line = arm.takeLine;
        int at = box;
        for (;;) {
            const int next = across(line, at);
            if (next == GROUND || freeSides[next] >= 3) {
                break;
            }
            visitMark[next] = visitStamp;
            arm.length++;
            if (freeSides[next] == 1) {
                arm.loop = 1;
                break;
            }
            line = freeLineOf(next, line);
            at = next;
            if (arm.length == 2) {
                arm.handLine = line; // the far side of the second box, or the middle of four
            }
        }
    }
    return count;
}
