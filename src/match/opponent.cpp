// Hands the computer's turn to the computer the player chose.
#include "match/opponent.h"

#include "match/computer.h"
#include "match/strong_computer.h"

int strongOpponent;

int opponentMove() {
    return strongOpponent == 1 ? strongComputerMove() : computerMove();
}

void resetOpponent() {
    strongOpponent = 0;
    resetStrongComputer();
}
