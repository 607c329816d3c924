// Chains, loops and junctions of the strong computer's position: the components of an endgame
// (no box to take, no safe line) and the arms that can be taken now.
#pragma once

#include "match/strong/position.h"

// One chain or loop of an endgame: its boxes, whether it is a loop, whether an end meets a
// junction (a box with three or four free sides), and the line that opens it: for a chain of two
// or more the line between an end box and the one next to it (the middle of a chain of two,
// which cannot be handed back), an end of a single box, any line of a loop. Every line of a
// chain of three or more leads to the same boxes taken or handed back; the one next to an end
// gives the other side no more choices than the end itself.
struct Component {
    int length;
    int loop;
    int junction;
    int opening;
    int ends[2]; // the junction box at each end of a chain, GROUND for none
    int value;   // what opening it is worth, once known
    int order;   // where the exact search tries it among the others, lowest first; set by it
};

// Components of the positions on the endgame's path, each level above the one before: pushed by
// findComponents from componentTop on, which its caller raises past them while it uses them and
// lowers again. Set to 0 by the choice at the start of a move.
const int COMPONENT_STACK = 4096;
extern Component componentStack[COMPONENT_STACK];
extern int componentTop;

// The chains and loops of an endgame, pushed onto the component stack from componentTop on;
// returns how many, or -1 when the stack is full. `junction` tells whether any box has three or
// four free sides. Called by the endgame.
int findComponents(bool &junction);

// The boxes that can be taken now, as arms: a run of boxes from one with a single free side,
// over boxes with two, to the edge or a junction (a chain's arm), or to another box with a
// single free side (what is left of an opened loop).
struct Arm {
    int length;
    int loop;
    int takeLine; // takes the arm's first box
    int handLine; // with two boxes left of a chain, or four of a loop: the line that hands them
};

// The arms of the position, into `arms` (room for MAX_BOXES); returns how many. Called by the
// endgame's capture decision.
int findArms(Arm *arms);
