#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "explore/explore.h"
#include "platform/keyboard.h"
#include "scene/scene.h"
#include "tests/cube_model.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "tests/stencil_view_picture.h"
#include "texts.h"

// The explorer's views that change or look behind the frame: the mask painted
// by clicks, the depth buffer, the passes without the stencil test, the mask
// over the frame and the lights placed as intended, each against what a
// learner should see, worked out here from the scene's geometry.

namespace {

bool same(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The grid cell (column, row from the bottom) that holds the centre of a
// pixel counted from the bottom.
std::pair<int, int> cellOf(int x, int y, int width, int height)
{
    return {maskCell(x, width), maskCell(y, height)};
}

// A click on the window's pixel (x, y), counted from the top as the toolkit
// gives it.
void click(int x, int y)
{
    pointerPressed(x, y);
    pointerReleased();
}

// The centre of a grid cell in the toolkit's window pixels.
std::pair<int, int> centreOf(int column, int row, int width = 500, int height = 500)
{
    return {(2 * column + 1) * width / 20, height - 1 - (2 * row + 1) * height / 20};
}

// The program's own mask at 500 x 500, as the stencil buffer reads.
std::vector<unsigned char> programsMask()
{
    std::vector<unsigned char> mask(static_cast<std::size_t>(500) * 500);
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            mask[static_cast<std::size_t>(y) * 500 + x] =
                static_cast<unsigned char>(expectedMask(x, y, 500, 500));
        }
    }
    return mask;
}

class PaintTheMask : public FreshExplorer<::testing::Test> {};

// A click flips the cell under it, 0 to 1 and 1 to 0, in the stencil buffer
// and nowhere else; both passes follow: the cell flipped shows what the other
// pass draws there (seen with the stencil test off), every other pixel is as
// before. Another click on it puts it back.
TEST_F(PaintTheMask, AClickFlipsExactlyThatCellsPixels)
{
    squareX = 1.0F;
    squareY = 1.0F;
    tap(' ');  // paused: every frame is the same but for what is flipped
    exploreFrame();
    const Picture before = exploreFrame();
    std::vector<Picture> alone;  // each pass alone without the test
    tap('t');
    for (const unsigned char key : {'1', '2'}) {
        tap(key);
        alone.push_back(exploreFrame());
    }
    tap('0');
    tap('t');
    EXPECT_EQ(exploreFrame().rgb, before.rgb);

    for (const auto& [column, row] :
         std::vector<std::pair<int, int>>{{2, 2}, {4, 4}, {5, 4}, {1, 1}}) {
        SCOPED_TRACE("cell " + std::to_string(column) + ", " + std::to_string(row));
        const int was = (column % 2 == 0 && row % 2 == 0) ? 1 : 0;
        const auto [x, y] = centreOf(column, row);
        click(x, y);
        const Picture after = exploreFrame();
        const std::vector<unsigned char> stencil = readStencil(500, 500);
        int faults = 0;
        int changed = 0;
        for (int py = 0; py < 500; ++py) {
            for (int px = 0; px < 500; ++px) {
                const bool inCell = cellOf(px, py, 500, 500) == std::make_pair(column, row);
                const int mask = expectedMask(px, py, 500, 500) ^ (inCell ? 1 : 0);
                faults += stencil[static_cast<std::size_t>(py) * 500 + px] != mask ? 1 : 0;
                const Rgb want = !inCell    ? colourAt(before, px, py)
                                 : was == 1 ? colourAt(alone[0], px, py)
                                            : colourAt(alone[1], px, py);
                faults += same(colourAt(after, px, py), want) ? 0 : 1;
                changed += same(colourAt(after, px, py), colourAt(before, px, py)) ? 0 : 1;
            }
        }
        EXPECT_EQ(faults, 0);
        EXPECT_GT(changed, 0);
        EXPECT_EQ(explorerTitle(), std::string(windowTitle) + " [mask edited, paused]");
        click(x, y);
        EXPECT_EQ(exploreFrame().rgb, before.rgb);
        EXPECT_EQ(readStencil(500, 500), programsMask());
        EXPECT_EQ(explorerTitle(), std::string(windowTitle) + " [paused]");
    }
}

// The flip leaves every matrix, switch and stencil setting as it found them:
// the frames after it light the cubes exactly as frames without it.
TEST_F(PaintTheMask, AFlipLeavesTheStateAsItFoundIt)
{
    squareX = 2.0F;
    squareY = 3.0F;
    exploreFrame();
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const std::vector<GLfloat> kept(modelview, modelview + 16);
    const auto [x, y] = centreOf(4, 4);
    click(x, y);
    applyMaskEdits();
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_EQ(std::vector<GLfloat>(modelview, modelview + 16), kept);
    GLint value = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &value);
    EXPECT_EQ(value & 0xFF, 0xFF);
    glGetIntegerv(GL_STENCIL_FUNC, &value);
    EXPECT_EQ(value, GL_EQUAL);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
    EXPECT_EQ(value, GL_KEEP);
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);
    GLboolean colours[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colours);
    EXPECT_TRUE(colours[0] && colours[1] && colours[2] && colours[3]);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(readStencil(500, 500)[static_cast<std::size_t>(225) * 500 + 225], 0);
}

// A drag flips each cell it enters once, however often it crosses it; `r`
// writes the program's mask again, as a resize does.
TEST_F(PaintTheMask, ADragFlipsEachCellOnceAndRRestores)
{
    exploreFrame();
    const int row = 240;  // the toolkit's y, counted from the top: row 5, all 0
    pointerPressed(5, row);
    for (int x = 5; x < 500; x += 7) {
        pointerMoved(x, row);
        pointerMoved(x, row + 3);
    }
    pointerMoved(5, row);  // back into the first cell: no second flip
    pointerReleased();
    pointerMoved(60, row);  // no button held: nothing
    exploreFrame();
    std::vector<unsigned char> stencil = readStencil(500, 500);
    const int gly = 499 - row;
    for (int x = 0; x < 500; ++x) {
        const bool cellRow = cellOf(x, gly, 500, 500).second == 5;
        ASSERT_TRUE(cellRow);
        EXPECT_EQ(stencil[static_cast<std::size_t>(gly) * 500 + x], 1) << x;
    }
    EXPECT_EQ(explorerTitle(), std::string(windowTitle) + " [mask edited]");

    tap('r');
    exploreFrame();
    EXPECT_EQ(readStencil(500, 500), programsMask());
    EXPECT_EQ(explorerTitle(), std::string(windowTitle));

    click(10, 10);
    exploreFrame();
    EXPECT_TRUE(explorer.maskEdited);
    // The explorer's own reshape handler, as startExplorer() installs it.
    glutReshapeFunc(exploreReshape);
    resizeWindow(400, 300);
    glutReshapeFunc(checkedReshape);
    EXPECT_FALSE(explorer.maskEdited);
    EXPECT_EQ(explorerTitle(), std::string(windowTitle));
}

// Clicks outside the window, and buttons but the first, do nothing; so does
// a click without the explorer.
TEST_F(PaintTheMask, OnlyTheExplorersClicksInTheWindowFlip)
{
    exploreFrame();
    click(-1, 10);
    click(10, 500);
    exploreFrame();
    EXPECT_FALSE(explorer.maskEdited);
    display();
    EXPECT_EQ(readStencil(500, 500), programsMask());
}

// The eye-space distance of a window depth through the cubes' perspective
// (near 0.01, far 200).
double eyeDistance(float depth)
{
    const double n = 0.01;
    const double f = 200.0;
    return 2.0 * n * f / ((f + n) - (2.0 * depth - 1.0) * (f - n));
}

class DepthView : public FreshExplorer<::testing::TestWithParam<float>> {
protected:
    // `d` over a paused frame at the case's spin, with or without the
    // stencil test.
    static Picture depthViewFrame(bool testOff)
    {
        resetExplorer();
        angle = GetParam();
        explorer.paused = true;
        explorer.testOff = testOff;
        tap('d');
        return exploreFrame();
    }
};

// `d` shows the depth buffer the frame left: black where nothing was drawn,
// and over the cubes a grey the lighter the nearer, from white at their
// nearest corner to a dark grey, so that their shape shows.
TEST_P(DepthView, GreysAreOrderedByTheCubesEyeDistance)
{
    for (const bool testOff : {false, true}) {
        SCOPED_TRACE(testOff ? "without the stencil test" : "with the mask");
        const Picture picture = depthViewFrame(testOff);
        const std::vector<float>& depth = lastDepth;
        std::vector<std::pair<double, int>> cube;  // distance, grey
        int faults = 0;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const Rgb c = colourAt(picture, x, y);
                faults += (c.r == c.g && c.g == c.b) ? 0 : 1;
                const float z = depth[static_cast<std::size_t>(y) * 500 + x];
                if (z >= 1.0F) {
                    faults += c.r == 0 ? 0 : 1;
                } else {
                    cube.emplace_back(eyeDistance(z), c.r);
                    faults += (!testOff && expectedMask(x, y, 500, 500) == 1) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(faults, 0);
        ASSERT_GT(cube.size(), 10000U);
        std::sort(cube.begin(), cube.end());
        int disorder = 0;
        for (std::size_t i = 1; i < cube.size(); ++i) {
            disorder += cube[i].second > cube[i - 1].second ? 1 : 0;
        }
        EXPECT_EQ(disorder, 0) << "a farther pixel lighter than a nearer one";
        EXPECT_GE(cube.back().second, 60) << "the farthest grey is black";
        EXPECT_GT(cube.front().second - cube.back().second, 100) << "the greys span too little";
        EXPECT_GE(cube.front().second, 200) << "the nearest pixel is not near white";
        // The state for the next frame is the ordinary frame's.
        tap('d');
        EXPECT_EQ(explorer.view, View::frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Spins, DepthView, ::testing::Values(0.0F, 30.0F, 134.0F, 270.0F),
                         [](const auto& info) { return "spin" + std::to_string(info.index); });

// The greys stretch over the range of window depths that the cubes' 16
// corners span at this spin, worked out from the scene's geometry with no
// GL: white at the nearest corner, a quarter grey at the farthest, in
// proportion between. Each pixel's depth is the buffer's, so the greys are
// checked as a function of it, and the range against the model.
TEST_P(DepthView, GreysSpanTheRangeOfTheCubesCorners)
{
    for (const bool testOff : {false, true}) {
        SCOPED_TRACE(testOff ? "without the stencil test" : "with the mask");
        const Picture picture = depthViewFrame(testOff);
        const DepthRange range = cornersDepthRange({500, 500, GetParam(), {}, {}});
        int drawnPixels = 0;
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const double z = lastDepth[static_cast<std::size_t>(y) * 500 + x];
                if (z >= 1.0) {
                    continue;
                }
                ++drawnPixels;
                const double share = (z - range.nearest) / (range.farthest - range.nearest);
                const double expected = 255.0 * (1.0 - 0.75 * std::clamp(share, 0.0, 1.0));
                const int grey = colourAt(picture, x, y).r;
                if (std::abs(grey - expected) > 2.0) {
                    if (wrong++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): grey " +
                                std::to_string(grey) + ", expected " + std::to_string(expected);
                    }
                }
            }
        }
        EXPECT_GT(drawnPixels, 10000);
        EXPECT_EQ(wrong, 0) << "first at " << first;
        tap('d');
    }
}

class StencilTestOff : public FreshExplorer<::testing::Test> {};

// `t`: both passes without the stencil test: the whole diamond, over the
// cubes, and the cubes where the cells hid them.
TEST_F(StencilTestOff, ShowsTheWholeDiamondOverTheCubes)
{
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{1.0F, 1.0F}, {3.4F, 0.6F}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        squareX = x;
        squareY = y;
        explorer.testOff = true;
        exploreFrame();
        const Picture picture = exploreFrame();
        int faults = 0;
        int cubesInCells = 0;
        for (int py = 0; py < 500; ++py) {
            for (int px = 0; px < 500; ++px) {
                const int inside = expectedDiamond(x, y, px, py, 500, 500);
                const Rgb c = colourAt(picture, px, py);
                if (inside == 1) {
                    faults += isDiamond(c) ? 0 : 1;
                } else if (inside == 0) {
                    faults += isDiamond(c) ? 1 : 0;
                    cubesInCells += expectedMask(px, py, 500, 500) == 1 && isCube(c) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(faults, 0);
        EXPECT_GT(cubesInCells, 1000);
    }
}

class MaskOverTheFrame : public FreshExplorer<::testing::Test> {};

// `m`: an overlay over every view: the view's picture with every cell that
// holds 1 outlined in red along the inside of its edges; nothing else
// changes.
TEST_F(MaskOverTheFrame, OutlinesEachCellThatLetsTheDiamondThroughInEveryView)
{
    squareX = 2.0F;
    squareY = 2.0F;
    explorer.paused = true;
    const auto [fx, fy] = centreOf(3, 3);
    click(fx, fy);  // one cell more in the mask
    exploreFrame();
    for (const View view :
         {View::frame, View::cubePass, View::squarePass, View::stencil, View::depth}) {
        SCOPED_TRACE(static_cast<int>(view));
        explorer.view = view;
        explorer.maskShown = false;
        const Picture frame = exploreFrame();
        explorer.maskShown = true;
        const Picture shown = exploreFrame();
        int faults = 0;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const auto [column, row] = cellOf(x, y, 500, 500);
                const bool open = (column % 2 == 0 && row % 2 == 0) || (column == 3 && row == 3);
                const int fromLeft = x - column * 50;
                const int fromBottom = y - row * 50;
                const bool band =
                    fromLeft < 2 || fromLeft >= 48 || fromBottom < 2 || fromBottom >= 48;
                const Rgb want = open && band ? Rgb{255, 0, 0} : colourAt(frame, x, y);
                faults += same(colourAt(shown, x, y), want) ? 0 : 1;
            }
        }
        EXPECT_EQ(faults, 0);
    }
}

struct ValuesCase {
    const char* what;
    StencilOp op;
    int passes;
    const char* legend;
};

class StencilViewValues : public FreshExplorer<::testing::TestWithParam<ValuesCase>> {};

// Values beyond 0 and 1 (the mask pass's GL_INCR twice gives 2, GL_INVERT
// 255; a click flips the lowest bit, to 3 and 254, and between the cells to
// 1): 0 black, 1 white, each other value a colour of its own named by the
// legend, the same in every square that holds it; each of those squares has
// its value written in it, readable over it, and 0 and 1 none.
TEST_P(StencilViewValues, EachValueHasItsColourAndIsWrittenInItsSquares)
{
    const ValuesCase& c = GetParam();
    explorer.maskOp = c.op;
    explorer.maskPasses = c.passes;
    explorer.flipped.set(4 * maskGridSize + 4);  // a cell
    explorer.flipped.set(5 * maskGridSize + 5);  // between the cells
    tap('s');
    exploreFrame();
    const Picture picture = exploreFrame();
    const std::vector<unsigned char> stencil = readStencil(500, 500);
    std::map<int, std::uint32_t> fills;  // by value
    int faults = 0;
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
            const int value = stencil[static_cast<std::size_t>(row * 50 + 25) * 500 +
                                      static_cast<std::size_t>(column * 50 + 25)];
            const SquareRead read = readSquare(picture, column * 50, row * 50, 50);
            const auto [at, fresh] = fills.emplace(value, packed(read.fill));
            EXPECT_EQ(at->second, packed(read.fill)) << "value " << value << " in two colours";
            EXPECT_TRUE(read.oneInk);
            if (value == 0 || value == 1) {
                const int want = value == 1 ? 255 : 0;
                EXPECT_TRUE(read.fill.r == want && read.fill.g == want && read.fill.b == want);
                EXPECT_EQ(read.inkPixels, 0) << "a label over " << value;
                faults += read.inkPixels;
                continue;
            }
            EXPECT_EQ(read.label, std::to_string(value));
            EXPECT_GE(contrast(read.fill, read.ink), 4.5) << "the label hardly reads";
            const StencilColour named = stencilColour(stencilValuesPresent(explorer), value);
            EXPECT_EQ(packed(read.fill), packed({named.r, named.g, named.b}));
            EXPECT_TRUE(looksLike(named.name, read.fill)) << named.name;
            faults += read.label == std::to_string(value) ? 0 : 1;
        }
    }
    EXPECT_EQ(faults, 0);
    std::set<std::uint32_t> distinct;
    for (const auto& [value, fill] : fills) {
        distinct.insert(fill);
    }
    EXPECT_EQ(distinct.size(), fills.size()) << "two values share a colour";
    EXPECT_EQ(fills.size(), 4U) << "the case's four values";
    // The view's sentence as ever, and right after it the legend.
    const std::vector<Said> sentences = captionSentences(explorer);
    ASSERT_GE(sentences.size(), 2U);
    EXPECT_EQ(sentences[0].text, "The stencil buffer, 1 white and 0 black.");
    EXPECT_EQ(sentences[1].id, "legend");
    EXPECT_EQ(sentences[1].text, c.legend);
}

INSTANTIATE_TEST_SUITE_P(Values, StencilViewValues,
                         ::testing::Values(ValuesCase{"incr", StencilOp::incr, 2,
                                                      "The other values: 2 grey, 3 blue."},
                                           ValuesCase{"invert", StencilOp::invert, 1,
                                                      "The other values: 254 purple, 255 orange."}),
                         [](const auto& info) { return std::string(info.param.what); });

class LightsAsIntended : public FreshExplorer<::testing::Test> {};

// `p`: the lights stand where they are written, (3, 3, 0) and (-3, -3, 0) in
// eye space, and the arrow keys no longer change the cubes' shading; `p`
// again gives the program's own behaviour, where they do.
TEST_F(LightsAsIntended, ArrowKeysNoLongerChangeTheCubesShading)
{
    const auto cubesAfterMoving = [](int rights) {
        for (int i = 0; i < rights; ++i) {
            specialKeys(GLUT_KEY_RIGHT, 0, 0);
        }
        exploreFrame();
        angle = 20.0F;
        return pixelsWhereMask(exploreFrame(), 0);
    };
    tap('p');
    const std::vector<unsigned char> first = cubesAfterMoving(0);
    EXPECT_EQ(std::vector<GLfloat>(lastLight0, lastLight0 + 4),
              (std::vector<GLfloat>{3.0F, 3.0F, 0.0F, 1.0F}));
    EXPECT_EQ(std::vector<GLfloat>(lastLight1, lastLight1 + 4),
              (std::vector<GLfloat>{-3.0F, -3.0F, 0.0F, 1.0F}));
    EXPECT_EQ(cubesAfterMoving(5), first);
    EXPECT_EQ(cubesAfterMoving(7), first);

    tap('p');
    const std::vector<unsigned char> riding = cubesAfterMoving(0);
    const std::vector<unsigned char> moved = cubesAfterMoving(5);
    EXPECT_NE(moved, riding);
    // And the ordinary program's own frame is the explorer's without `p`.
    angle = 20.0F;
    EXPECT_EQ(pixelsWhereMask(drawFrame(), 0), moved) << "the ordinary frame differs";
}

}  // namespace
