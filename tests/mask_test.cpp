/*
 * Compares the stencil buffer, which confines the diamond to the cells, with expectedMask after
 * resizes and after frames, and checks the aspect and viewport that reshape works out. Most tests
 * resize the real window, so the mask is rebuilt through GLUT's own reshape call.
 * ReshapeArithmetic calls reshape directly instead, which allows sizes such as a height of 0 while
 * the window keeps its size.
 */
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

#include "scene/scene.h"
#include "support/probe.h"
#include "tests/harness.h"

namespace {

struct Size {
    int width;
    int height;
};

// So that a failure names its case, not its bytes.
void PrintTo(const Size& s, std::ostream* out)
{
    *out << s.width << "x" << s.height;
}

// The stencil buffer against the mask, the first fault reported.
long countMaskFaults(int width, int height)
{
    // Each pixel's expected value depends on the window size, so the size passed in must be the
    // one the mask was last built for.
    const ProbeResult mask = probeStencil({0, 0, width, height}, [width, height](int x, int y) {
        return expectedMask(x, y, width, height);
    });
    if (!mask.passed()) {
        ADD_FAILURE() << mask.report();
    }
    return mask.differing;
}

class MaskAtSize : public FreshScene<::testing::TestWithParam<Size>> {};

TEST_P(MaskAtSize, StencilHoldsOneExactlyInsideTheCells)
{
    const Size size = GetParam();
    resizeWindow(size.width, size.height);
    EXPECT_EQ(countMaskFaults(size.width, size.height), 0);
    EXPECT_FLOAT_EQ(aspect, static_cast<float>(size.width) / static_cast<float>(size.height));

    // The cells cover a quarter of the window.
    const auto stencil = readStencil(size.width, size.height);
    // The stencil holds only 0 and 1 here, so the sum is the number of pixels in the cells. At 500
    // x 500 that is 25 cells of 50 x 50, 62500, a quarter of 250000.
    const int ones = std::accumulate(stencil.begin(), stencil.end(), 0);
    EXPECT_EQ(ones * 4, size.width * size.height);
}

TEST_P(MaskAtSize, FramesLeaveTheMaskAlone)
{
    const Size size = GetParam();
    resizeWindow(size.width, size.height);
    // The diamond over several cells, the cubes everywhere else.
    squareX = 5.0F;
    squareY = 3.0F;
    // The first frame after a resize starts from a different matrix than later ones; three frames
    // cover both kinds.
    for (int i = 0; i < 3; ++i) {
        drawFrame();
    }
    EXPECT_EQ(countMaskFaults(size.width, size.height), 0);
}

// Both sides of each size divide by 10, so a cell is a whole number of pixels and the quarter
// comes out exact: 250 x 730 gives cells of 25 x 73.
INSTANTIATE_TEST_SUITE_P(Sizes, MaskAtSize,
                         ::testing::Values(Size{500, 500}, Size{1000, 500}, Size{640, 480},
                                           Size{250, 730}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(Mask, NewSizeReplacesTheOldMask)
{
    resizeWindow(1000, 500);
    drawFrame();
    // Going from wide to narrow would show ones left over from the old mask.
    resizeWindow(500, 500);
    EXPECT_EQ(countMaskFaults(500, 500), 0);
    drawFrame();
    resizeWindow(640, 480);
    EXPECT_EQ(countMaskFaults(640, 480), 0);
    // This test has no fixture to restore the window, which is at 640 x 480 by now.
    resetScene();
}

TEST(Mask, FivehundredSquareHasFiftyPixelCellsAtEvenHundreds)
{
    resetScene();
    // Rows run from the bottom up, so pixel (x, y) is at y * 500 + x.
    const auto stencil = readStencil(500, 500);
    for (const int corner : {0, 100, 200, 300, 400}) {
        // Lower-left and upper-right pixel of each cell on the diagonal, and
        // the pixels just outside it.
        EXPECT_EQ(stencil[corner * 500 + corner], 1) << corner;
        // A cell covers 50 pixels, corner to corner + 49; for 100 the last one inside is 149, and
        // 150 must be 0.
        EXPECT_EQ(stencil[(corner + 49) * 500 + corner + 49], 1) << corner;
        EXPECT_EQ(stencil[(corner + 50) * 500 + corner + 49], 0) << corner;
        EXPECT_EQ(stencil[(corner + 49) * 500 + corner + 50], 0) << corner;
    }
}

// The viewport height has its own field because a height of 0 is raised to 1: 300 x 0 gives aspect
// 300 / 1. A width of 0 stays, with aspect 0.
struct ReshapeCase {
    int width;
    int height;
    float aspect;
    int viewportHeight;
};

// So that a failure names its case, not its bytes.
void PrintTo(const ReshapeCase& c, std::ostream* out)
{
    *out << c.width << "x" << c.height << ": aspect " << c.aspect << ", viewport height "
         << c.viewportHeight;
}

class ReshapeArithmetic : public FreshScene<::testing::TestWithParam<ReshapeCase>> {};

TEST_P(ReshapeArithmetic, AspectAndViewport)
{
    const ReshapeCase c = GetParam();
    reshape(c.width, c.height);
    EXPECT_EQ(aspect, c.aspect);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.viewportHeight);
    // A frame with whatever came out must still draw.
    drawFrame();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReshapeArithmetic,
    ::testing::Values(ReshapeCase{500, 500, 1.0F, 500}, ReshapeCase{1000, 500, 2.0F, 500},
                      ReshapeCase{500, 1000, 0.5F, 1000}, ReshapeCase{300, 0, 300.0F, 1},
                      ReshapeCase{0, 500, 0.0F, 500}, ReshapeCase{1, 3, 1.0F / 3.0F, 3}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
