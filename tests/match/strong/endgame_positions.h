// Endgames with junctions drawn in the top left corner of the 8 x 8 board (see drawnBut), with
// their exact values for the side to move: the boxes it gets minus those the other side gets, of
// the boxes left. Shared by the tests of the engine's values against a plain minimax and against
// the duel's own solver.
#pragma once

#include <string>
#include <vector>

struct EndgamePosition {
    const char *what;
    std::vector<std::string> art;
    int value;
};

// Digits in a box mark its free sides where chains meet (a junction); letters name boxes.
inline const std::vector<EndgamePosition> &junctionEndgames() {
    static const std::vector<EndgamePosition> positions = {
        {"a chain that leaves a junction and comes back to it, and a chain of two to the edge",
         {"+-+-+ +", //
          "|   | |", //
          "+ + + +", //
          "|  3  |", //
          "+-+-+-+"},
         2},
        {"two junctions of three free sides, one near the edge",
         {"+ +-+-+", //
          "|     |", //
          "+-+-+ +", //
          "|    3|", //
          "+ +-+ +", //
          "|   | |", //
          "+-+ + +", //
          "   3  |", //
          "+-+-+-+"},
         8},
        {"two junctions of three free sides, a long chain round the corner",
         {"+-+-+ + +", //
          "|     | |", //
          "+ +-+-+ +", //
          "|3  |   |", //
          "+ + + +-+", //
          "  |  3  |", //
          "+-+-+-+ +", //
          "        |", //
          "+-+-+-+-+"},
         10},
        {"two junctions of three free sides, a long chain down the middle between them",
         {"+-+-+ +-+ +", //
          "    | |   |", //
          "+-+ + + +-+", //
          "|  3| |3  |", //
          "+ + + + + +", //
          "  |   |   |", //
          "+-+-+-+-+-+"},
         -3},
        {"two junctions of three free sides side by side, a wall between them",
         {"+-+ + + +", //
          "  |   | |", //
          "+ +-+-+ +", //
          "|   |   |", //
          "+-+ + +-+", //
          "   3|3  |", //
          "+-+ + + +", //
          "    |   |", //
          "+-+-+-+-+"},
         0},
        {"a junction of four free sides beside one of three",
         {"+-+ +-+-+", //
          "|   |   |", //
          "+ +-+ + +", //
          "  |   | |", //
          "+-+ +-+ +", //
          "|  4  | |", //
          "+ + + + +", //
          "  |  3  |", //
          "+-+-+-+-+"},
         -6},
        {"boxes to take, a chain opened beside a junction",
         {"+ +-+-+-+", //
          "|   |   |", //
          "+-+ + + +", //
          "  | |   |", //
          "+ + +-+-+", //
          "|  3    |", //
          "+-+-+-+-+"},
         0},
    };
    return positions;
}
