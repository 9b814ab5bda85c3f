#include <gtest/gtest.h>

#include <cmath>

#include "scene/scene.h"
#include "tests/harness.h"

namespace {

class Spin : public ::testing::Test {
protected:
    void SetUp() override { resetScene(); }
};

// At 0 degrees the first cube shows only its front face, whose right edge
// falls between pixel columns 398 and 399; two degrees on, the turned edge
// reaches past column 399. Rows 260 to 290 lie between cell rows.
bool reachesColumn(const Picture& picture, int column)
{
    for (int y = 260; y <= 290; ++y) {
        if (!isCube(colourAt(picture, column, y))) {
            return false;
        }
    }
    return true;
}

bool clearOfColumn(const Picture& picture, int column)
{
    for (int y = 260; y <= 290; ++y) {
        if (!isYellow(colourAt(picture, column, y))) {
            return false;
        }
    }
    return true;
}

TEST(StartUpFrame, DrawsTheFirstCubeUnrotatedAndAdvancesTheSpin)
{
    EXPECT_EQ(startUp.angleAtFirstFrame, 2.0F);
    EXPECT_TRUE(reachesColumn(startUp.firstPicture, 398));
    EXPECT_TRUE(clearOfColumn(startUp.firstPicture, 399));
}

TEST_F(Spin, EachFrameTurnsTheCubeTwoDegrees)
{
    const Picture first = drawFrame();
    EXPECT_EQ(angle, 2.0F);
    EXPECT_TRUE(reachesColumn(first, 398));
    EXPECT_TRUE(clearOfColumn(first, 399));

    const Picture second = drawFrame();
    EXPECT_EQ(angle, 4.0F);
    EXPECT_TRUE(reachesColumn(second, 399));
    EXPECT_TRUE(clearOfColumn(second, 400));
}

struct Turn {
    float before;
    float after;
};

class SpinStep : public ::testing::TestWithParam<Turn> {
protected:
    void SetUp() override { resetScene(); }
};

TEST_P(SpinStep, StaysWithinOneTurn)
{
    angle = GetParam().before;
    drawFrame();
    EXPECT_EQ(angle, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Angles, SpinStep,
                         ::testing::Values(Turn{0.0F, 2.0F}, Turn{356.0F, 358.0F},
                                           Turn{358.0F, 0.0F}, Turn{359.0F, 1.0F},
                                           Turn{359.5F, 1.5F},
                                           // 2^25 - 2: the last value at which +2 still counts.
                                           Turn{33554430.0F, 33554072.0F}),
                         [](const auto& info) {
                             return "from" + std::to_string(static_cast<long>(info.param.before)) +
                                    "_" + std::to_string(info.index);
                         });

TEST_F(Spin, KeepsTurningFromAHugeAngle)
{
    // Past 2^25 a float that only grows stops changing; the cube must not.
    angle = std::ldexp(1.0F, 25) - 2.0F;
    Picture previous = drawFrame();
    for (int i = 0; i < 5; ++i) {
        const float before = angle;
        const Picture next = drawFrame();
        EXPECT_NE(angle, before);
        EXPECT_NE(next.rgb, previous.rgb) << "frame " << i;
        previous = next;
    }
}

}  // namespace
