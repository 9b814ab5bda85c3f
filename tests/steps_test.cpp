#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "explore/explore.h"
#include "frame_steps.h"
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

// The number of the step whose row has this id.
int stepNumber(const std::string& id)
{
    for (int step = 1; step <= frameStepCount; ++step) {
        if (frameSteps()[static_cast<std::size_t>(step) - 1].id == id) {
            return step;
        }
    }
    return 0;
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

    const bool cubesDrawn = view != View::squarePass && step >= stepRunning(Pass::cubes);
    const bool squareDrawn = view != View::cubePass && view != View::stencil &&
                             view != View::depth && step >= stepRunning(Pass::square);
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
                         ::testing::Combine(::testing::Range(1, frameStepCount + 1),
                                            ::testing::Values(View::frame, View::cubePass,
                                                              View::squarePass, View::stencil,
                                                              View::depth)),
                         [](const auto& info) {
                             return "step" + std::to_string(std::get<0>(info.param)) + "_" +
                                    stepsViewNames[static_cast<int>(std::get<1>(info.param))];
                         });

class Stepping : public FreshExplorer<::testing::Test> {};

// `.` goes through the steps and back to the whole frame, `,` back to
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
        for (int step = 1; step <= frameStepCount; ++step) {
            tap('.');
            EXPECT_EQ(explorer.step, step);
            EXPECT_TRUE(explorer.paused);
        }
        tap('.');
        EXPECT_EQ(explorer.step, 0);
        EXPECT_EQ(explorer.paused, pausedBefore);
        tap(',');
        EXPECT_EQ(explorer.step, frameStepCount);
        EXPECT_TRUE(explorer.paused);
        for (int step = frameStepCount - 1; step >= 0; --step) {
            tap(',');
            EXPECT_EQ(explorer.step, std::max(step, 1));
        }
        tap('.');
        tap('s');
        tap('0');
        EXPECT_EQ(explorer.step, 0);
        EXPECT_EQ(explorer.view, View::frame);
        EXPECT_EQ(explorer.paused, pausedBefore);
    }
}

// The end of the steps gives back the learner's latest choice of pause, by
// either key that ends them, whatever the pause was before: a spin let go
// while stepping goes on, one let go and paused again stays paused; one left
// held comes back as the pause was.
TEST_F(Stepping, EndingTheStepsGivesBackTheLatestChoiceOfPause)
{
    for (const bool pausedBefore : {false, true}) {
        for (const char end : {'0', '.'}) {
            for (const bool pausedAgain : {false, true}) {
                SCOPED_TRACE(std::string(pausedBefore ? "paused before" : "spinning before") +
                             ", ended by " + end + (pausedAgain ? ", paused again" : ""));
                resetExplorer();
                if (pausedBefore) {
                    tap(' ');
                }
                tap('.');
                tap(' ');
                EXPECT_FALSE(explorer.paused);
                tap('.');
                EXPECT_FALSE(explorer.paused);
                if (pausedAgain) {
                    tap(' ');
                }
                while (explorer.step != 0) {
                    tap(end);
                }
                EXPECT_EQ(explorer.paused, pausedAgain);
            }
        }
    }
}

// A stepped frame is one frame: the spin stands still from frame to frame,
// `n` still turns it one step, and past the last step the spin goes on.
TEST_F(Stepping, HoldsTheSpinAndNStillTurnsIt)
{
    angle = 10.0F;
    for (int i = 1; i < frameStepCount; ++i) {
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
    explorer.step = stepNumber("lights");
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

// Held, `.` goes on to the last step and stops there, and `,` to the first:
// going round again takes a fresh press.
TEST_F(Stepping, AHeldDotStopsAtTheLastStepAndAHeldCommaAtTheFirst)
{
    for (int press = 0; press < frameStepCount + 3; ++press) {
        exploreKeyboard('.', 0, 0);
    }
    EXPECT_EQ(explorer.step, frameStepCount);
    exploreKeyboardUp('.', 0, 0);
    tap('.');
    EXPECT_EQ(explorer.step, 0);
    for (int press = 0; press < frameStepCount + 3; ++press) {
        exploreKeyboard(',', 0, 0);
    }
    EXPECT_EQ(explorer.step, 1);
    exploreKeyboardUp(',', 0, 0);
    tap(',');
    EXPECT_EQ(explorer.step, 1);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// What a change of step prints: the step, renderFrame with the step's line
// marked, the body of the function that line runs, and what that calls
// named with its file and line, short enough for a terminal.
TEST_F(Stepping, PrintsTheStepsLinesShort)
{
    exploreFrame();
    const int cubes = stepRunning(Pass::cubes);
    const std::string listing = stepListing(cubes);
    EXPECT_EQ(listing.rfind("Step " + std::to_string(cubes) + " of " +
                                std::to_string(frameStepCount) +
                                ": the cube pass\nscene/frame.cpp, lines ",
                            0),
              0U)
        << listing;
    EXPECT_NE(listing.find("(renderFrame):\n"), std::string::npos);
    const std::size_t marked = listing.find("      cubePass();");
    EXPECT_EQ(listing.find('>'), marked - 5) << listing;
    EXPECT_NE(listing.find("scene/cubes.cpp, lines "), std::string::npos);
    EXPECT_NE(listing.find("(drawCubes):\n"), std::string::npos);
    EXPECT_NE(listing.find("\ndrawCubes calls drawCubesAfterTheTest, in scene/cubes.cpp at line "),
              std::string::npos)
        << listing;
    EXPECT_EQ(listing.find("(drawCubesAfterTheTest):"), std::string::npos) << listing;
    EXPECT_EQ(stepListing(0), "The whole frame, every call the program's own.\n\n");
    for (int step = 1; step <= frameStepCount; ++step) {
        // (Its last line is the blank one that sets it apart from the next.)
        EXPECT_LE(linesOf(stepListing(step)).size() - 1, 30U) << stepListing(step);
    }
}

// A line of the scene, as the build cut it out (tests/frame_steps_test.cpp
// holds that to the files).
std::string sceneLine(const std::string& file, int number)
{
    const auto* const in = std::find_if(std::begin(sourceFunctions), std::end(sourceFunctions),
                                        [&file, number](const SourceFunction& function) {
                                            return function.file == file &&
                                                   function.firstLine <= number &&
                                                   number <= function.lastLine;
                                        });
    if (in == std::end(sourceFunctions)) {
        return "";
    }
    return linesOf(in->text)[static_cast<std::size_t>(number - in->firstLine)];
}

std::string codeOf(const std::string& line)
{
    const std::string code = line.substr(0, line.find("//"));
    const std::size_t first = code.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : code.substr(first, code.find_last_not_of(' ') - first + 1);
}

std::string said(const IssuedCall& call)
{
    return std::string(call.function) + ": " + call.call + " at " + call.programs + " (" +
           std::to_string(static_cast<int>(call.placement)) + ")";
}

// In every state of the comparisons, the clearing, the lights, the test off
// and the step (the whole frame too),
// the calls the listing shows as the explorer's are the calls its frame
// issued, as the code that issued them recorded them, each at the line of
// the scene it stands at, and the record holds what GL was given.
TEST_F(Stepping, TheListingShowsInPlaceTheCallsTheFrameIssued)
{
    int shownCalls = 0;
    for (int step = 0; step <= frameStepCount; ++step) {
        for (int cube = 0; cube < 8; ++cube) {
            for (int square = 0; square < 8; ++square) {
                // The clearing, the lights as intended and the test off.
                for (const int switches : {0, 1, 2, 3, 4, 5, 6, 7}) {
                    const bool erase = (switches & 1) != 0;
                    explorer.testOff = (switches & 4) != 0;
                    explorer.lightsAsIntended = (switches & 2) != 0;
                    explorer.step = step;
                    explorer.paused = true;
                    explorer.cubeTest = static_cast<Comparison>(cube);
                    explorer.squareTest = static_cast<Comparison>(square);
                    explorer.erase = erase;
                    exploreFrame();
                    const std::vector<IssuedCall>& record = issuedCalls();
                    SCOPED_TRACE(stepListing(step));
                    // The last comparison GL was given is the square pass's.
                    GLint inForce = 0;
                    glGetIntegerv(GL_STENCIL_FUNC, &inForce);
                    for (const IssuedCall& call : record) {
                        if (std::string(call.function) == "drawSquare" &&
                            call.placement == Placement::instead) {
                            EXPECT_EQ(call.call,
                                      stencilFuncCall(static_cast<Comparison>(inForce - GL_NEVER)));
                        }
                    }
                    // Each of the explorer's lines in the listing, against
                    // the record; then every recorded call of a function
                    // the listing prints is one of them.
                    std::vector<std::string> shown;
                    std::string function;
                    std::string file;
                    int number = 0;
                    for (const std::string& line : linesOf(stepListing(step))) {
                        const std::size_t open = line.rfind(" (");
                        if (line.find(", lines ") != std::string::npos &&
                            open != std::string::npos) {
                            file = line.substr(0, line.find(','));
                            function = line.substr(open + 2, line.size() - open - 4);
                            continue;
                        }
                        const bool added = line.rfind("    +  ", 0) == 0;
                        const bool changed = line.rfind('*', 0) == 0;
                        if (!added && line.size() > 7 && std::isdigit(line[4]) != 0) {
                            number = std::stoi(line.substr(1, 4));
                        }
                        if (!added && !changed) {
                            continue;
                        }
                        const std::string text = line.substr(7);
                        const std::string call = codeOf(text);
                        const auto recorded =
                            std::find_if(record.begin(), record.end(), [&](const IssuedCall& c) {
                                return c.function == function && c.call == call &&
                                       text.find(issuedNote(c)) != std::string::npos;
                            });
                        ASSERT_NE(recorded, record.end()) << line;
                        shown.push_back(said(*recorded));
                        ++shownCalls;
                        if (changed) {
                            EXPECT_EQ(recorded->placement, Placement::instead);
                            EXPECT_EQ(codeOf(sceneLine(file, std::stoi(line.substr(1, 4)))),
                                      recorded->programs);
                        } else if (recorded->placement == Placement::after) {
                            EXPECT_EQ(codeOf(sceneLine(file, number)), recorded->programs);
                        } else {
                            // Before the next numbered line.
                            EXPECT_EQ(codeOf(sceneLine(file, number + 1)), recorded->programs);
                        }
                    }
                    std::vector<std::string> printed;
                    for (const StepFunction& f : frameStepFunctions) {
                        // The whole frame prints every function its
                        // calls stand in.
                        if (step == 0 || (f.step == step && f.depth <= 1)) {
                            printed.emplace_back(sourceFunctions[f.function].name);
                        }
                    }
                    std::vector<std::string> wanted;
                    for (const IssuedCall& call : record) {
                        if (std::find(printed.begin(), printed.end(), call.function) !=
                            printed.end()) {
                            wanted.push_back(said(call));
                        }
                    }
                    std::sort(shown.begin(), shown.end());
                    std::sort(wanted.begin(), wanted.end());
                    EXPECT_EQ(shown, wanted);
                    // e's clear is shown where the frame clears, with step 1.
                    if (erase && step == 1) {
                        EXPECT_NE(stepListing(1).find("+      glClear(GL_STENCIL_BUFFER_BIT);"),
                                  std::string::npos);
                    }
                }
            }
        }
    }
    EXPECT_GT(shownCalls, 0);
}

// The title, the caption and the address of each step in each view, held
// to what each picture shows, written out here: before the cube pass the
// colour views are all yellow and the depth buffer black, so that no pass's
// sentence is said; the stencil buffer is the mask at every step. Stepping
// holds the spin, which the address leaves unsaid.
struct StepView {
    View view;
    const char* says;
    const char* address;
    const char* atTheCubes;   // step 4
    const char* atTheSquare;  // step 5, the whole frame
    // The title's words at steps 1 to 5: before a pass runs, either pass
    // alone is the same all-yellow picture as both.
    const char* titles[5];
};

const char* const cubesOutside = " The cube pass draws outside the cells only (GL_NOTEQUAL).";
const char* const diamondInCells = " The square pass draws in the cells only (GL_EQUAL).";

const StepView stepViews[] = {
    {View::frame,
     "Both passes.",
     "",
     cubesOutside,
     diamondInCells,
     {"step 1", "step 2", "step 3", "step 4", "step 5"}},
    {View::cubePass,
     "The cube pass alone.",
     "view=cubes&",
     cubesOutside,
     "",
     {"step 1", "step 2", "step 3", "step 4", "cube pass alone, step 5"}},
    {View::squarePass,
     "The square pass alone.",
     "view=square&",
     "",
     diamondInCells,
     {"step 1", "step 2", "step 3", "square pass alone, step 4", "square pass alone"}},
    // The stencil view is the same at every step, and shows no spin.
    {View::stencil,
     "The stencil buffer, 1 white and 0 black.",
     "view=stencil&",
     "",
     "",
     {"stencil buffer", "stencil buffer", "stencil buffer", "stencil buffer", "stencil buffer"}},
    {View::depth,
     "The depth buffer, nearer lighter, black where nothing was drawn.",
     "view=depth&",
     cubesOutside,
     "",
     {"depth buffer, step 1", "depth buffer, step 2", "depth buffer, step 3",
      "depth buffer, step 4", "depth buffer, step 5"}},
};

const char* const stepsNamed[] = {"the clear", "the lights", "the camera", "the cube pass",
                                  "the square pass"};
const char* const stepsSay[] = {
    " Step 1 of 5, the clear, clears the colour and depth and keeps the mask.",
    (" Step 2 of 5, the lights, places them through the modelview the last frame left; nothing is "
     "drawn yet."),
    " Step 3 of 5, the camera, is set on the projection matrix; nothing is drawn yet.",
    " Step 4 of 5 is the cube pass.", " Step 5 of 5, the square pass, ends the frame."};

TEST(StepsDescribed, EachStepInEachViewSaysWhatThePictureHolds)
{
    for (const StepView& v : stepViews) {
        for (int step = 1; step <= 5; ++step) {
            ExplorerState state;
            state.view = v.view;
            state.step = step;
            state.paused = true;
            const std::string passes = step < 4    ? ""
                                       : step == 4 ? v.atTheCubes
                                                   : std::string(v.atTheCubes) + v.atTheSquare;
            const std::string caption = v.says + passes + stepsSay[step - 1];
            SCOPED_TRACE(caption);
            EXPECT_EQ(explorerCaption(state), caption);
            EXPECT_EQ(explorerTitle(state),
                      std::string(windowTitle) + " [" + v.titles[step - 1] + "]");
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
