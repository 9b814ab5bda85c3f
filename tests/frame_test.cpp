#include <gtest/gtest.h>

#include <ostream>

#include "scene/scene.h"
#include "support/probe.h"
#include "tests/harness.h"

namespace {

class Frame : public FreshScene<> {};

struct Position {
    float x;
    float y;
};

// So that a failure names its case, not its bytes.
void PrintTo(const Position& p, std::ostream* out)
{
    *out << "diamond at (" << p.x << ", " << p.y << ")";
}

class FrameWithDiamondAt : public FreshScene<::testing::TestWithParam<Position>> {};

TEST_P(FrameWithDiamondAt, CellsShowOnlyYellowOrTheDiamondAndTheRestNeverTheDiamond)
{
    squareX = GetParam().x;
    squareY = GetParam().y;
    drawFrame();  // the first frame after a resize lights differently
    const Picture picture = drawFrame();
    EXPECT_EQ(countPictureFaults(picture, squareX, squareY), 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, FrameWithDiamondAt,
                         ::testing::Values(Position{0.0F, 0.0F}, Position{5.0F, 3.0F},
                                           Position{2.6F, 6.4F}, Position{8.4F, -1.2F},
                                           Position{-20.0F, 4.0F}, Position{30.0F, 30.0F}),
                         [](const auto& info) {
                             return "x" + nameOf(info.param.x) + "_y" + nameOf(info.param.y);
                         });

TEST_F(Frame, DiamondAtFiveThreeShowsThroughFourCells)
{
    squareX = 5.0F;
    squareY = 3.0F;
    const Picture picture = drawFrame();
    EXPECT_DOUBLE_EQ(diamondCoverage(picture, 4, 4), 1.0);
    EXPECT_NEAR(diamondCoverage(picture, 4, 6), 0.71, 0.02);
    EXPECT_NEAR(diamondCoverage(picture, 6, 4), 0.5, 0.02);
    const double corner = diamondCoverage(picture, 6, 6);
    EXPECT_GT(corner, 0.0);
    EXPECT_LT(corner, 0.05);
    for (int i = 0; i <= 8; i += 2) {
        for (int j = 0; j <= 8; j += 2) {
            if ((i == 4 || i == 6) && (j == 4 || j == 6)) {
                continue;
            }
            EXPECT_EQ(diamondCoverage(picture, i, j), 0.0) << "cell " << i << ", " << j;
        }
    }
}

TEST_F(Frame, DiamondStartsAsTheUpperLeftHalfOfTheLowerLeftCell)
{
    const Picture picture = drawFrame();
    EXPECT_NEAR(diamondCoverage(picture, 0, 0), 0.5, 0.02);
    EXPECT_TRUE(isDiamond(colourAt(picture, 5, 40)));
    EXPECT_TRUE(isYellow(colourAt(picture, 40, 5)));
    // Only the right half of the diamond is in the window: it ends at the
    // top corner, 4.24 units up the left edge.
    EXPECT_DOUBLE_EQ(diamondCoverage(picture, 0, 2), 1.0);
    EXPECT_GT(diamondCoverage(picture, 0, 4), 0.0);
    EXPECT_EQ(diamondCoverage(picture, 0, 6), 0.0);
}

TEST_F(Frame, DiamondOutsideTheWindowLeavesEveryCellYellow)
{
    squareX = -20.0F;
    squareY = -20.0F;
    const Picture picture = drawFrame();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (expectedMask(x, y, picture.width, picture.height) == 1) {
                ASSERT_TRUE(isYellow(colourAt(picture, x, y))) << x << ", " << y;
            }
        }
    }
}

TEST_F(Frame, CubesAreCutAtTheCellBorders)
{
    // The cell at pixels [300, 350) x [200, 250) lies inside the first cube's
    // outline: the cube runs up to its four borders and stops there.
    const Picture picture = drawFrame();
    int cube = 0;
    for (int i = 300; i < 350; ++i) {
        cube += isCube(colourAt(picture, 299, i - 100)) ? 1 : 0;  // left of the cell
        cube += isCube(colourAt(picture, 350, i - 100)) ? 1 : 0;  // right of it
        cube += isCube(colourAt(picture, i, 199)) ? 1 : 0;        // below it
        cube += isCube(colourAt(picture, i, 250)) ? 1 : 0;        // above it
    }
    EXPECT_EQ(cube, 4 * 50);
    const ProbeResult cell = probeColour(picture, {300, 200, 50, 50}, Rgb{255, 255, 0});
    EXPECT_TRUE(cell.passed()) << cell.report();
}

TEST_F(Frame, DiamondWritesNoDepth)
{
    // The square pass runs with the depth test off, which also keeps it from
    // writing depth: the cells keep the cleared far depth under the diamond,
    // and the cubes outside them keep theirs.
    squareX = 5.0F;
    squareY = 3.0F;
    const Picture picture = drawFrame();
    ASSERT_GT(diamondCoverage(picture, 4, 4), 0.9);
    int nearer = 0;
    int cubes = 0;
    auto depth = lastDepth.begin();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x, ++depth) {
            if (expectedMask(x, y, picture.width, picture.height) == 1) {
                nearer += *depth < 1.0F ? 1 : 0;
            } else if (isCube(colourAt(picture, x, y))) {
                cubes += *depth < 1.0F ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(nearer, 0) << "pixels of the cells with a depth nearer than the far plane";
    EXPECT_GT(cubes, 5000);
}

TEST_F(Frame, StretchedWindowKeepsTheSplit)
{
    resizeWindow(1000, 500);
    squareX = 5.0F;
    squareY = 3.0F;
    drawFrame();
    const Picture picture = drawFrame();
    ASSERT_EQ(picture.width, 1000);
    EXPECT_EQ(countPictureFaults(picture, squareX, squareY), 0);
    EXPECT_DOUBLE_EQ(diamondCoverage(picture, 4, 4), 1.0);
    EXPECT_NEAR(diamondCoverage(picture, 6, 4), 0.5, 0.02);
    resetScene();
}

}  // namespace
