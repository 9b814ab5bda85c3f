#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "scene/scene.h"
#include "support/probe.h"
#include "tests/cube_model.h"
#include "tests/harness.h"

namespace {

// Rasterisation may go either way within a pixel of an edge.
constexpr double edgeMargin = 1.0;
// Lit colours, per channel, in steps of the framebuffer's: rounded once at
// the corners and once more as the shading spreads them over the face.
constexpr int litColourSteps = 2;

struct CubeView {
    float angle;
    int width;
    int height;
    float squareX;  // the diamond's anchor, which places the lights
    float squareY;
    bool afterResize;  // the first frame after a resize, lit through the last cell's matrix
};

// So that a failure names its case, not its bytes.
void PrintTo(const CubeView& c, std::ostream* out)
{
    *out << "angle " << c.angle << ", " << c.width << "x" << c.height << ", diamond at ("
         << c.squareX << ", " << c.squareY << ")" << (c.afterResize ? ", after a resize" : "");
}

// Test names may hold only letters, digits and underscores, so the angle is cut to a whole number,
// as in angle16_1000x500. The anchor is not part of the name: two views differing only there would
// clash.
std::string caseName(const CubeView& c)
{
    return "angle" + std::to_string(static_cast<int>(c.angle)) + "_" + std::to_string(c.width) +
           "x" + std::to_string(c.height) + (c.afterResize ? "_afterResize" : "");
}

class Cubes : public FreshScene<::testing::TestWithParam<CubeView>> {
protected:
    // FreshScene comes first, then size and anchor, then a frame to get past the first one, unless
    // the case is about that one. The angle is set right before the captured frame, so that no
    // earlier drawing can alter it.
    void SetUp() override
    {
        const CubeView c = GetParam();
        FreshScene::SetUp();
        if (c.width != 500 || c.height != 500) {
            resizeWindow(c.width, c.height);
        }
        squareX = c.squareX;
        squareY = c.squareY;
        if (!c.afterResize) {
            drawFrame();
        }
        angle = c.angle;
        picture = drawFrame();
        // A fatal failure here skips the test body, which would otherwise compare a picture of the
        // wrong size.
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);

        const double root2 = std::sqrt(2.0);
        CubeSetting setting{c.width, c.height, c.angle, {}, {}};
        if (c.afterResize) {
            setting.light0 = {11.0, 11.0, 0.0};
            setting.light1 = {5.0, 5.0, 0.0};
        } else {
            // The diamond's top corner, and as far below its anchor.
            setting.light0 = {c.squareX, c.squareY + 3.0 * root2, 0.0};
            // For an anchor of (5, 3) the lights stand at y = 7.243 and y = -1.243.
            setting.light1 = {c.squareX, c.squareY - 3.0 * root2, 0.0};
        }
        cubes = modelCubes(setting);
    }

    // The pixels outside the cells, with their centres.
    template <typename Check> void forEachPixelOutsideTheCells(Check check) const
    {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (expectedMask(x, y, picture.width, picture.height) == 0) {
                    check(x, y, Point{x + 0.5, y + 0.5});
                }
            }
        }
    }

    Picture picture;
    std::array<Cube, 2> cubes;
};

TEST_P(Cubes, OutlinesAreTheCornersHullsThroughTheCamera)
{
    int faults = 0;
    std::string first;
    int covered = 0;
    forEachPixelOutsideTheCells([&](int x, int y, Point p) {
        // The larger distance tells how far p lies inside the two outlines taken together: -7 in
        // one and 3 in the other gives 3, so a cube is expected. From -1 to 1 either colour
        // passes.
        const double inside = std::max(insideBy(cubes[0].hull, p), insideBy(cubes[1].hull, p));
        const Rgb c = colourAt(picture, x, y);
        const bool good = inside > edgeMargin    ? isCube(c)
                          : inside < -edgeMargin ? isYellow(c)
                                                 : isCube(c) || isYellow(c);
        covered += inside > edgeMargin ? 1 : 0;
        if (!good && faults++ == 0) {
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                    (isYellow(c) ? "yellow" : "not yellow") + ", " + std::to_string(inside) +
                    " px inside the outline";
        }
    });
    // Keeps the test from passing when hardly any cube pixel was there to check.
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(faults, 0) << "first at " << first;
}

TEST_P(Cubes, FacesCarryTheLitColours)
{
    // Smooth shading between lit corners: a face matches one of the two ways
    // to split it into triangles, or the lighting, colour or place is wrong.
    const ColourTolerance step = colourSteps(1);
    int facesChecked = 0;
    for (std::size_t which = 0; which < cubes.size(); ++which) {
        for (const Face& face : cubes[which].faces) {
            double worst[2] = {0.0, 0.0};
            std::string worstAt[2];
            int pixels = 0;
            forEachPixelOutsideTheCells([&](int x, int y, Point p) {
                if (insideBy(face.corner, p) < 2.0 * edgeMargin ||
                    (which == 1 && insideBy(cubes[0].hull, p) > -2.0 * edgeMargin)) {
                    return;
                }
                ++pixels;
                const Rgb got = colourAt(picture, x, y);
                for (int diagonal = 0; diagonal < 2; ++diagonal) {
                    const Colour want = shadeAt(face, diagonal, p);
                    const double off = std::max({std::abs(got.r - 255.0 * want.r) / step.r,
                                                 std::abs(got.g - 255.0 * want.g) / step.g,
                                                 std::abs(got.b - 255.0 * want.b) / step.b});
                    if (off > worst[diagonal]) {
                        worst[diagonal] = off;
                        worstAt[diagonal] = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                            "): rgb " + std::to_string(got.r) + " " +
                                            std::to_string(got.g) + " " + std::to_string(got.b) +
                                            ", want " + std::to_string(255.0 * want.r) + " " +
                                            std::to_string(255.0 * want.g) + " " +
                                            std::to_string(255.0 * want.b);
                    }
                }
            });
            if (pixels < 20) {
                continue;  // seen edge-on, or hidden by the cells and the other cube
            }
            ++facesChecked;
            const int best = worst[0] <= worst[1] ? 0 : 1;
            EXPECT_LE(worst[best], litColourSteps)
                << (which == 0 ? "spinning" : "standing") << " cube, its " << face.name << " face, "
                << pixels << " pixels; worst at " << worstAt[best];
        }
    }
    EXPECT_GE(facesChecked, 2);
}

// The width-to-height ratios run from 0.5 to 2, and one view checks the very first frame.
INSTANTIATE_TEST_SUITE_P(Views, Cubes,
                         ::testing::Values(CubeView{0.0F, 500, 500, 0.0F, 0.0F, false},
                                           CubeView{30.0F, 500, 500, 5.0F, 3.0F, false},
                                           CubeView{60.0F, 500, 500, 0.0F, 0.0F, true},
                                           CubeView{16.0F, 1000, 500, 2.6F, 6.4F, false},
                                           CubeView{118.0F, 400, 800, -1.2F, 0.0F, false},
                                           CubeView{250.0F, 640, 480, 8.4F, -1.2F, false}),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace
