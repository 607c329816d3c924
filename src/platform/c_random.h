// The C library's random sequence, computed here so that every build draws the same numbers:
// the additive feedback generator of GNU libc's rand (random_r, degree 31, separation 3),
// as it runs when never seeded (the same as srand(1)). The web platform draws from it, since
// the browser's C library has another generator; the program for the console and the desktop
// uses the C library's own rand, which gives the same sequence.
#pragma once

// The next value, 0 to 2^31 - 1. Called by the web platform's sysRandom and by its test.
int cRandom();

// Back to the start of the sequence. Called by the tests.
void resetCRandom();
