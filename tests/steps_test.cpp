#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"
#include "tests/cube_model.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "texts.h"

// The frame one step at a time: each step in each view against what the
// scene says the buffers hold after that step, worked out here: after the
// clear (and the lights and the camera, which draw nothing) the colour
// buffer all yellow and the depth buffer all cleared; after the cube pass
// the cubes' outline as the cube model gives it, with a hole at every cell
// and no diamond; after the square pass the ordinary frame; the stencil
// buffer the mask throughout.

namespace {

const char* const stepsViewNames[] = {"frame", "cubes", "square", "stencil", "depth"};

struct StepsReference {
    Picture ordinary;
    std::vector<float> depth;
    std::array<Cube, 2> cubes;
};

// The ordinary frame with the diamond at (5, 3) and the spin at 30 degrees,
// its lights where that diamond leaves them, and the cubes as the model has
// them there.
StepsReference ordinaryStepsFrame()
{
    squareX = 5.0F;
    squareY = 3.0F;
    display();
    angle = 30.0F;
    StepsReference reference{drawFrame(), lastDepth, {}};
    const double root2 = std::sqrt(2.0);
    reference.cubes =
        modelCubes({500, 500, 30.0, {5.0, 3.0 + 3.0 * root2, 0.0}, {5.0, 3.0 - 3.0 * root2, 0.0}});
    return reference;
}

bool sameRgb(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class FrameSteps : public FreshExplorer<::testing::TestWithParam<std::tuple<int, View>>> {};

TEST_P(FrameSteps, EachBufferIsWhatTheStepsSoFarLeave)
{
    const auto [step, view] = GetParam();
    const StepsReference reference = ordinaryStepsFrame();
    explorer.view = view;
    explorer.step = step;
    angle = 30.0F;
    const Picture shown = exploreFrame();
    const std::vector<unsigned char> stencil = readStencil(500, 500);

    const bool cubesDrawn = view != View::squarePass && step >= 4;
    const bool squareDrawn =
        view != View::cubePass && view != View::stencil && view != View::depth && step == 5;
    int faults = 0;
    std::string first;
    int covered = 0;
    const Rgb yellow{255, 255, 0};
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 500 + x;
            const int mask = expectedMask(x, y, 500, 500);
            const Rgb got = colourAt(shown, x, y);
            const Rgb frame = colourAt(reference.ordinary, x, y);
            const Point p{x + 0.5, y + 0.5};
            const double inside = std::max(insideBy(reference.cubes[0].hull, p),
                                           insideBy(reference.cubes[1].hull, p));
            // The depth buffer: the cubes' where they were drawn, else cleared.
            const float depth = lastDepth[i];
            bool good = cubesDrawn ? depth == reference.depth[i] : depth == 1.0F;
            good = good && stencil[i] == mask;
            if (view == View::stencil) {
                good = good && sameRgb(got, mask == 1 ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
            } else if (view == View::depth) {
                const bool grey = got.r == got.g && got.g == got.b;
                good = good && grey && (depth >= 1.0F ? got.r == 0 : got.r > 0);
            } else if (cubesDrawn && squareDrawn) {
                good = good && sameRgb(got, frame);
            } else if (cubesDrawn) {
                covered += mask == 0 && inside > 1.0 ? 1 : 0;
                const bool outline = inside > 1.0    ? isCube(got)
                                     : inside < -1.0 ? isYellow(got)
                                                     : isCube(got) || isYellow(got);
                good = good && !isDiamond(got) &&
                       (mask == 1 ? sameRgb(got, yellow) : outline && sameRgb(got, frame));
            } else if (squareDrawn) {
                good = good && sameRgb(got, mask == 1 ? frame : yellow);
            } else {
                good = good && sameRgb(got, yellow);
            }
            if (!good && faults++ == 0) {
                first = std::to_string(x) + ", " + std::to_string(y) + ": rgb " +
                        std::to_string(got.r) + " " + std::to_string(got.g) + " " +
                        std::to_string(got.b) + ", depth " + std::to_string(depth) + ", stencil " +
                        std::to_string(stencil[i]);
            }
        }
    }
    EXPECT_EQ(faults, 0) << "first at " << first;
    if (cubesDrawn && !squareDrawn && view != View::stencil && view != View::depth) {
        EXPECT_GT(covered, 10000);
    }
}

INSTANTIATE_TEST_SUITE_P(StepsAndViews, FrameSteps,
                         ::testing::Combine(::testing::Range(1, 6),
                                            ::testing::Values(View::frame, View::cubePass,
                                                              View::squarePass, View::stencil,
                                                              View::depth)),
                         [](const auto& info) {
                             return "step" + std::to_string(std::get<0>(info.param)) + "_" +
                                    stepsViewNames[static_cast<int>(std::get<1>(info.param))];
                         });

class Stepping : public FreshExplorer<::testing::Test> {};

// `.` goes through the five steps and back to the whole frame, `,` back to
// the first (and from the whole frame to the last), `0` ends stepping; the
// spin is held while stepping and given back as it was.
TEST_F(Stepping, DotAndCommaWalkTheStepsAndThePauseComesBack)
{
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "paused before" : "spinning before");
        resetExplorer();
        if (pausedBefore) {
            tap(' ');
        }
        for (int step = 1; step <= 5; ++step) {
            tap('.');
            EXPECT_EQ(explorer.step, step);
            EXPECT_TRUE(explorer.paused);
        }
        tap('.');
        EXPECT_EQ(explorer.step, 0);
        EXPECT_EQ(explorer.paused, pausedBefore);
        tap(',');
        EXPECT_EQ(explorer.step, 5);
        EXPECT_TRUE(explorer.paused);
        for (const int step : {4, 3, 2, 1, 1}) {
            tap(',');
            EXPECT_EQ(explorer.step, step);
        }
        tap('.');
        tap('s');
        tap('0');
        EXPECT_EQ(explorer.step, 0);
        EXPECT_EQ(explorer.view, View::frame);
        EXPECT_EQ(explorer.paused, pausedBefore);
    }
}

// A spin let go while stepping goes on when the steps end, by either key
// that ends them, whatever the pause was before; one left held comes back
// as the pause was.
TEST_F(Stepping, EndingTheStepsKeepsASpinLetGoWhileStepping)
{
    for (const bool pausedBefore : {false, true}) {
        for (const char end : {'0', '.'}) {
            SCOPED_TRACE(std::string(pausedBefore ? "paused before" : "spinning before") +
                         ", ended by " + end);
            resetExplorer();
            if (pausedBefore) {
                tap(' ');
            }
            tap('.');
            tap(' ');
            EXPECT_FALSE(explorer.paused);
            tap('.');
            EXPECT_FALSE(explorer.paused);
            while (explorer.step != 0) {
                tap(end);
            }
            EXPECT_FALSE(explorer.paused);
        }
    }
}

// A stepped frame is one frame: the spin stands still from frame to frame,
// `n` still turns it one step, and past the last step the spin goes on.
TEST_F(Stepping, HoldsTheSpinAndNStillTurnsIt)
{
    angle = 10.0F;
    for (int i = 0; i < 4; ++i) {
        tap('.');
    }
    exploreFrame();
    exploreFrame();
    EXPECT_EQ(angle, 10.0F);
    tap('n');
    EXPECT_EQ(angle, 12.0F);
    tap('.');
    exploreFrame();
    EXPECT_EQ(angle, 12.0F);
    tap('.');
    EXPECT_EQ(explorer.step, 0);
    exploreFrame();
    EXPECT_EQ(angle, 14.0F);
}

// At step 2 the lights have just been placed: their markers stand where
// the whole frame's do, over a picture that is otherwise all yellow.
TEST_F(Stepping, TheLightMarkersAtStepTwoStandWhereTheLightsWerePlaced)
{
    squareX = 1.0F;
    squareY = 1.0F;
    explorer.paused = true;
    exploreFrame();
    const Picture plain = exploreFrame();
    explorer.lightMarkers = true;
    const Picture marked = exploreFrame();
    explorer.step = 2;
    const Picture stepped = exploreFrame();
    int markers = 0;
    int faults = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const bool marker = !sameRgb(colourAt(plain, x, y), colourAt(marked, x, y));
            markers += marker ? 1 : 0;
            const Rgb want = marker ? colourAt(marked, x, y) : Rgb{255, 255, 0};
            faults += sameRgb(colourAt(stepped, x, y), want) ? 0 : 1;
        }
    }
    EXPECT_GT(markers, 400);
    EXPECT_EQ(faults, 0);
}

// What a change of step prints: the step, then each function it runs with
// its file and lines, the step's own line marked, as the build cut them out.
TEST_F(Stepping, PrintsTheStepsLinesWithTheirNumbers)
{
    const std::string listing = stepListing(4);
    EXPECT_EQ(listing.rfind("Step 4 of 5: the cube pass\nscene/frame.cpp, lines ", 0), 0U)
        << listing;
    EXPECT_NE(listing.find("(renderFrame):\n"), std::string::npos);
    EXPECT_NE(listing.find("      cubePass();\n"), std::string::npos);
    EXPECT_EQ(listing.find('>'), listing.find("      cubePass();\n") - 5) << listing;
    EXPECT_NE(listing.find("scene/cubes.cpp, lines "), std::string::npos);
    EXPECT_NE(listing.find("(drawCubes):\n"), std::string::npos);
    EXPECT_NE(listing.find("(drawCube):\n"), std::string::npos);
    EXPECT_EQ(stepListing(0), "The whole frame again: stepping ended.\n\n");
}

// The title, the caption and the address of each step in each view, held
// to what each picture shows, written out here: before the cube pass the
// colour views are all yellow and the depth buffer black; the stencil
// buffer is the mask at every step. Stepping holds the spin, which the
// title and the address leave unsaid.
struct StepView {
    View view;
    const char* subject;
    const char* title;
    const char* address;
    const char* beforeTheCubes;  // steps 1 to 3
    const char* atTheCubes;      // step 4
    const char* atTheSquare;     // step 5, the whole frame
};

const StepView stepViews[] = {
    {View::frame, "Both passes", "", "", "all yellow",
     "the cubes outside the cells (stencil 0), no diamond",
     "the cubes outside the cells (stencil 0), the diamond in the cells (stencil 1)"},
    {View::cubePass, "The cube pass alone", "cube pass alone, ", "view=cubes&", "all yellow",
     "the cubes outside the cells (stencil 0)", "the cubes outside the cells (stencil 0)"},
    {View::squarePass, "The square pass alone", "square pass alone, ", "view=square&", "all yellow",
     "no diamond", "the diamond in the cells (stencil 1)"},
    {View::stencil, "The stencil buffer", "stencil buffer, ", "view=stencil&", "1 white, 0 black",
     "1 white, 0 black", "1 white, 0 black"},
    {View::depth, "The depth buffer", "depth buffer, ", "view=depth&",
     "all black: nothing drawn yet",
     "nearer lighter, black where nothing was drawn: around the cubes and in the cells",
     "nearer lighter, black where nothing was drawn: around the cubes and in the cells"},
};

const char* const stepsNamed[] = {"the clear", "the lights", "the camera", "the cube pass",
                                  "the square pass"};
const char* const stepsDo[] = {
    ", which clears the colour and depth and keeps the mask",
    ", placed through the modelview the last frame left, with nothing drawn yet",
    ", set on the projection matrix, with nothing drawn yet", "", ", which ends the frame"};

TEST(StepsDescribed, EachStepInEachViewSaysWhatThePictureHolds)
{
    for (const StepView& v : stepViews) {
        for (int step = 1; step <= 5; ++step) {
            ExplorerState state;
            state.view = v.view;
            state.step = step;
            state.paused = true;
            const std::string named = "step " + std::to_string(step) + " of 5";
            const char* shows = step < 4    ? v.beforeTheCubes
                                : step == 4 ? v.atTheCubes
                                            : v.atTheSquare;
            const std::string caption = std::string(v.subject) + ", up to " + named + ", " +
                                        stepsNamed[step - 1] + stepsDo[step - 1] + ": " + shows +
                                        ".";
            SCOPED_TRACE(caption);
            EXPECT_EQ(explorerCaption(state), caption);
            EXPECT_EQ(explorerTitle(state), std::string(windowTitle) + " [" + v.title + named +
                                                ": " + stepsNamed[step - 1] + "]");
            std::string address;
            for (const std::string& word : explorerAddress(state)) {
                address += (address.empty() ? "" : "&") + word;
            }
            EXPECT_EQ(address, std::string(v.address) + "step=" + std::to_string(step));
            EXPECT_STREQ(stepName(step), stepsNamed[step - 1]);
        }
    }
    EXPECT_STREQ(stepName(0), "");
    EXPECT_STREQ(stepName(6), "");
}

}  // namespace
