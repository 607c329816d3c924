// The web platform's random sequence against the C library's own rand: the computer's choices
// are the same only while every draw is.
#include "platform/c_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const int DRAWS = 100000;

// Where the C library is GNU libc (the console's and the desktop's), its rand is the reference.
TEST(CRandomTest, GivesTheCLibrarysNeverSeededSequence) {
#ifndef __GLIBC__
    GTEST_SKIP() << "this C library's rand is another generator";
#endif
    resetCRandom();
    srand(1); // the same as never seeded
    for (int i = 0; i < DRAWS; i++) {
        ASSERT_EQ(cRandom(), rand()) << "draw " << i;
    }
}

// Draws of GNU libc's never-seeded rand, so that builds on other C libraries check it too.
TEST(CRandomTest, GivesKnownDrawsAndStartsAgainAfterAReset) {
    struct Draw {
        int index;
        int value;
    };
    const Draw known[] = {{0, 1804289383}, {1, 846930886},    {2, 1681692777},   {3, 1714636915},
                          {4, 1957747793}, {999, 1143565421}, {99999, 660658275}};
    for (int pass = 0; pass < 2; pass++) {
        resetCRandom();
        int index = 0;
        for (const Draw &draw : known) {
            int value = 0;
            while (index <= draw.index) {
                value = cRandom();
                index++;
            }
            EXPECT_EQ(value, draw.value) << "draw " << draw.index << ", pass " << pass;
        }
    }
}

} // namespace
