// GNU libc's rand, seeded as srand(1): 31 words of state filled by the Park-Miller generator,
// then each draw adds the word three places behind into the current one and returns it
// without its lowest bit. The first 310 draws of a fresh seed are thrown away.
#include "platform/c_random.h"

#include <cstdint>

namespace {

const int DEGREE = 31;    // words of state
const int SEPARATION = 3; // distance between the two words added at each draw
const int WARM_UP = 310;  // draws discarded after seeding (ten times the degree)
const int32_t SEED = 1;   // what a never-seeded rand starts from

uint32_t state[DEGREE]; // the generator's words, used as a ring
int front;              // the word that takes the sum and gives the result
int rear;               // the word added into it
bool seeded;            // whether the state above has been filled since the last reset

uint32_t step() {
    state[front] += state[rear];
    const uint32_t result = state[front] >> 1;
    front = (front + 1) % DEGREE;
    rear = (rear + 1) % DEGREE;
    return result;
}

void seed() {
    int32_t word = SEED;
    state[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < DEGREE; i++) {
        // 16807 * word mod (2^31 - 1), by Schrage's method so nothing overflows.
        const int32_t hi = word / 127773;
        const int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        state[i] = static_cast<uint32_t>(word);
    }
    front = SEPARATION;
    rear = 0;
    for (int i = 0; i < WARM_UP; i++) {
        step();
    }
    seeded = true;
}

} // namespace

int cRandom() {
    if (!seeded) {
        seed();
    }
    return static_cast<int>(step());
}

void resetCRandom() {
    seeded = false;
}
