// The main of the test programs that drive the real binary from outside:
// each test process on an X server of its own.
#include <gtest/gtest.h>

#include "tests/own_display.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!ownDisplayForTests()) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
