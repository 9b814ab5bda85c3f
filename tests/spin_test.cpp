#include <gtest/gtest.h>

#include <ostream>

#include "scene/scene.h"
#include "tests/harness.h"

namespace {

class Spin : public FreshScene<> {};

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

// So that a failure names its case, not its bytes.
void PrintTo(const Turn& t, std::ostream* out)
{
    *out << t.before << " degrees, then " << t.after;
}

class SpinStep : public FreshScene<::testing::TestWithParam<Turn>> {};

TEST_P(SpinStep, StaysWithinOneTurn)
{
    angle = GetParam().before;
    drawFrame();
    EXPECT_EQ(angle, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Angles, SpinStep,
                         ::testing::Values(Turn{0.0F, 2.0F}, Turn{356.0F, 358.0F},
                                           Turn{358.0F, 0.0F}, Turn{359.0F, 1.0F},
                                           Turn{359.5F, 1.5F}),
                         [](const auto& info) { return "from" + nameOf(info.param.before); });

TEST_F(Spin, AFullTurnTakesOneHundredAndEightyFramesAndShowsTheSamePictureAgain)
{
    // Kept within one turn, the angle never grows to where a float's steps
    // of 2 degrees would stop counting: the cube turns for ever. (The first
    // frame after the reset is lit through the mask's last cell; the second
    // is a steady one.)
    drawFrame();
    const Picture second = drawFrame();
    for (int frame = 3; frame <= 180; ++frame) {
        drawFrame();
        ASSERT_GE(angle, 0.0F) << "after frame " << frame;
        ASSERT_LT(angle, 360.0F) << "after frame " << frame;
    }
    EXPECT_EQ(angle, 0.0F);
    drawFrame();
    EXPECT_EQ(drawFrame().rgb, second.rgb) << "frame 182 is not frame 2";
}

}  // namespace
