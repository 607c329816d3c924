// Quadrille: Dots and Boxes against the computer.
#include "shell/lifecycle.h"

int main(int, char **) {
    return runProgram();
}
