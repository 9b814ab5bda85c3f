// The README's pictures, made afresh by scripts/figures (the Figures.Make
// fixture), checked against what the program must show and against the
// copies under docs/, so that the docs cannot drift from the program. On this
// stack (Mesa's llvmpipe pinned to two threads, ImageMagick) every run makes
// the same pixels, so the copies must match exactly.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/cube_model.h"
#include "tests/scene_picture.h"
#include "tests/stencil_view_picture.h"

namespace {

const std::string made = FIGURES_DIR;     // scripts/figures' output
const std::string raw = RAW_FIGURES_DIR;  // make-figures' own, with the animation's frames
const std::string docs = DOCS_DIR;

// What a shell command prints.
std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 65536> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    pclose(pipe);
    return output;
}

// A picture file decoded by ImageMagick; an animation's frames one after
// another, each coalesced to the whole frame. Bottom row first, as GL reads.
std::vector<Picture> decode(const std::string& path)
{
    const std::string sizes = run("identify -format '%W %H\\n' '" + path + "' 2>/dev/null");
    int width = 0;
    int height = 0;
    if (std::sscanf(sizes.c_str(), "%d %d", &width, &height) != 2) {
        return {};
    }
    const std::string bytes = run("convert '" + path + "' -coalesce -depth 8 rgb:- 2>/dev/null");
    const std::size_t frameBytes = 3 * static_cast<std::size_t>(width) * height;
    std::vector<Picture> frames;
    for (std::size_t start = 0; start + frameBytes <= bytes.size(); start += frameBytes) {
        Picture picture;
        picture.width = width;
        picture.height = height;
        picture.rgb.resize(frameBytes);
        for (int row = 0; row < height; ++row) {
            const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
            bytes.copy(reinterpret_cast<char*>(&picture.rgb[(height - 1 - row) * rowBytes]),
                       rowBytes, start + row * rowBytes);
        }
        frames.push_back(std::move(picture));
    }
    return frames;
}

Picture still(const std::string& path)
{
    std::vector<Picture> frames = decode(path);
    return frames.size() == 1 ? frames.front() : Picture{};
}

Picture crop(const Picture& picture, int left, int width)
{
    Picture part;
    part.width = width;
    part.height = picture.height;
    for (int y = 0; y < picture.height; ++y) {
        part.rgb.insert(part.rgb.end(), picture.at(left, y),
                        picture.at(left, y) + 3 * static_cast<std::size_t>(width));
    }
    return part;
}

// Pixels in which two pictures of one size differ.
int differing(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    return countPixels(a, [&b](Rgb c, int x, int y) {
        const Rgb other = colourAt(b, x, y);
        return c.r != other.r || c.g != other.g || c.b != other.b;
    });
}

int yellowPixels(const Picture& picture)
{
    return countPixels(picture, [](Rgb c, int /*x*/, int /*y*/) { return isYellow(c); });
}

// Pixels where `mask` (1: the cells, 0: between them) does not hold yellow.
int notYellowWhere(const Picture& picture, int mask)
{
    return countPixels(picture, [&picture, mask](Rgb c, int x, int y) {
        return expectedMask(x, y, picture.width, picture.height) == mask && !isYellow(c);
    });
}

// The stencil buffer read back, and the explorer's stencil view drawn from it.
TEST(Figures, MaskIsExactlyTheTwentyFiveCellsWhiteOnBlack)
{
    for (const char* name : {"mask.png", "explore-stencil.png"}) {
        SCOPED_TRACE(name);
        const Picture mask = still(made + "/figures/" + name);
        ASSERT_EQ(mask.width, 500);
        ASSERT_EQ(mask.height, 500);
        int wrong = 0;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const int want = expectedMask(x, y, 500, 500) == 1 ? 255 : 0;
                const Rgb c = colourAt(mask, x, y);
                wrong += c.r == want && c.g == want && c.b == want ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Figures, FrameIsTheCubePassBetweenTheCellsAndTheSquarePassInThem)
{
    const Picture frame = still(made + "/figures/frame.png");
    const Picture cubes = still(made + "/figures/cubes-pass.png");
    const Picture square = still(made + "/figures/diamond-pass.png");
    ASSERT_EQ(frame.width, 500);
    EXPECT_EQ(pixelsWhereMask(frame, 0), pixelsWhereMask(cubes, 0));
    EXPECT_EQ(pixelsWhereMask(frame, 1), pixelsWhereMask(square, 1));
    EXPECT_EQ(notYellowWhere(cubes, 1), 0) << "the cube pass drew in the cells";
    EXPECT_EQ(notYellowWhere(square, 0), 0) << "the square pass drew between the cells";
    EXPECT_GE(500 * 500 - yellowPixels(cubes), 5000) << "the cube pass shows no cubes";
    EXPECT_GE(500 * 500 - yellowPixels(square), 2000) << "the square pass shows no diamond";
}

// Where the stills stand: the diamond's corner at (5, 3), the spinning cube
// at 30 degrees.
constexpr float figureDiamondX = 5.0F;
constexpr float figureDiamondY = 3.0F;
constexpr double figureSpin = 30.0;

// Where a pixel's centre lies against the cubes that the model puts on a
// 500 x 500 window at the stills' spin: inside the near (spinning) cube,
// inside the far one only, outside both, or within a pixel and a half of an
// edge, where rasterisation may go either way.
enum class FigureCubes { near, farOnly, none, edge };

FigureCubes figureCubesAt(int x, int y)
{
    static const std::array<Cube, 2> cubes = modelCubes({500, 500, figureSpin, {}, {}});
    const Point centre{x + 0.5, y + 0.5};
    const double inNear = insideBy(cubes[0].hull, centre);
    const double inFar = insideBy(cubes[1].hull, centre);
    constexpr double margin = 1.5;
    if (std::abs(inNear) < margin || std::abs(inFar) < margin) {
        return FigureCubes::edge;
    }
    return inNear > 0.0  ? FigureCubes::near
           : inFar > 0.0 ? FigureCubes::farOnly
                         : FigureCubes::none;
}

// The pixels of a picture that break `good`, and where the first is.
struct FigureFaults {
    int count = 0;
    std::string first;
};

template <class Good> FigureFaults figureFaults(const Picture& picture, Good good)
{
    FigureFaults faults;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = colourAt(picture, x, y);
            if (!good(c, x, y) && faults.count++ == 0) {
                faults.first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): rgb " +
                               std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                               std::to_string(c.b);
            }
        }
    }
    return faults;
}

// The frame and each pass alone, against the scene's geometry: the diamond
// where it lies in the cells and the cubes where the model puts them between
// the cells, each pass yellow where the other draws.
TEST(Figures, FrameAndPassesShowTheDiamondAndTheCubesWhereTheyLie)
{
    const Picture frame = still(made + "/figures/frame.png");
    ASSERT_EQ(frame.width, 500);
    EXPECT_EQ(countPictureFaults(frame, figureDiamondX, figureDiamondY), 0) << "frame.png";
    const Picture square = still(made + "/figures/diamond-pass.png");
    ASSERT_EQ(square.width, 500);
    EXPECT_EQ(countPictureFaults(square, figureDiamondX, figureDiamondY), 0) << "diamond-pass.png";
    EXPECT_GT(diamondCoverage(square, 4, 4), 0.97) << "diamond-pass.png";

    for (const char* name : {"frame.png", "cubes-pass.png"}) {
        SCOPED_TRACE(name);
        const Picture picture = still(made + "/figures/" + name);
        ASSERT_EQ(picture.width, 500);
        // The frame's cells were checked above; the cube pass leaves them yellow.
        const bool cellsChecked = std::string(name) == "frame.png";
        const FigureFaults faults = figureFaults(picture, [cellsChecked](Rgb c, int x, int y) {
            const FigureCubes at = figureCubesAt(x, y);
            if (expectedMask(x, y, 500, 500) == 1) {
                return cellsChecked || isYellow(c);
            }
            return at == FigureCubes::edge || (at == FigureCubes::none ? isYellow(c) : isCube(c));
        });
        EXPECT_EQ(faults.count, 0) << "first at " << faults.first;
    }
}

// `d`: greys only; black where nothing wrote depth (the cells, where the
// cube pass does not draw and the diamond writes none, and the background);
// over the cubes greys, every pixel of the near cube lighter than every pixel
// of the far one, spanning much of the range from white to a quarter grey.
TEST(Figures, DepthViewIsBlackButOverTheCubesAndTheNearCubeLighter)
{
    const Picture depth = still(made + "/figures/explore-depth.png");
    ASSERT_EQ(depth.width, 500);
    int nearDarkest = 255;
    int farLightest = 0;
    int lightest = 0;
    int darkest = 255;
    const FigureFaults faults = figureFaults(depth, [&](Rgb c, int x, int y) {
        if (c.r != c.g || c.g != c.b) {
            return false;
        }
        const FigureCubes at = figureCubesAt(x, y);
        if (expectedMask(x, y, 500, 500) == 1 || at == FigureCubes::none) {
            return c.r == 0;
        }
        if (at == FigureCubes::edge) {
            return true;
        }
        if (at == FigureCubes::near) {
            nearDarkest = std::min(nearDarkest, int{c.r});
        } else {
            farLightest = std::max(farLightest, int{c.r});
        }
        lightest = std::max(lightest, int{c.r});
        darkest = std::min(darkest, int{c.r});
        return c.r >= 60;
    });
    EXPECT_EQ(faults.count, 0) << "first at " << faults.first;
    EXPECT_GT(nearDarkest, farLightest) << "a pixel of the far cube as light as one of the near";
    EXPECT_GE(lightest - darkest, 100) << "the greys span too little";
}

// `t`: both passes everywhere, in their order: the whole diamond over the
// whole cubes, yellow only where neither lies.
TEST(Figures, TestOffShowsTheWholeDiamondOverTheWholeCubes)
{
    const Picture off = still(made + "/figures/explore-test-off.png");
    ASSERT_EQ(off.width, 500);
    const FigureFaults faults = figureFaults(off, [](Rgb c, int x, int y) {
        const int diamond = expectedDiamond(figureDiamondX, figureDiamondY, x, y, 500, 500);
        if (diamond == 1) {
            return isDiamond(c);
        }
        const FigureCubes at = figureCubesAt(x, y);
        if (diamond == -1 || at == FigureCubes::edge) {
            return true;
        }
        return at == FigureCubes::none ? isYellow(c) : isCube(c);
    });
    EXPECT_EQ(faults.count, 0) << "first at " << faults.first;
}

// `m`: the frame, but a red band two pixels wide along the inside of every
// open cell's edges.
TEST(Figures, MaskOverFrameIsTheFrameWithTheOpenCellsOutlined)
{
    const Picture outlined = still(made + "/figures/explore-mask.png");
    const Picture frame = still(made + "/figures/frame.png");
    ASSERT_EQ(outlined.width, 500);
    ASSERT_EQ(frame.width, 500);
    const FigureFaults faults = figureFaults(outlined, [&frame](Rgb c, int x, int y) {
        const int inX = x % 50;
        const int inY = y % 50;
        const bool band = std::min(inX, inY) < 2 || std::max(inX, inY) >= 48;
        if (expectedMask(x, y, 500, 500) == 1 && band) {
            return c.r == 255 && c.g == 0 && c.b == 0;
        }
        const Rgb was = colourAt(frame, x, y);
        return c.r == was.r && c.g == was.g && c.b == was.b;
    });
    EXPECT_EQ(faults.count, 0) << "first at " << faults.first;
}

// `c` to GL_EQUAL: the cube pass draws in the cells only, and the diamond
// (the square pass's GL_EQUAL) over it there: nothing between the cells.
// `e`: the stencil buffer 0 everywhere, so the cube pass draws the whole
// cubes and the square pass nothing.
TEST(Figures, WhatIfFiguresDrawWhereTheirComparisonsSay)
{
    const Picture equal = still(made + "/figures/explore-cube-equal.png");
    const Picture erased = still(made + "/figures/explore-erase.png");
    const Picture frame = still(made + "/figures/frame.png");
    const Picture square = still(made + "/figures/diamond-pass.png");
    ASSERT_EQ(equal.width, 500);
    ASSERT_EQ(erased.width, 500);
    EXPECT_EQ(notYellowWhere(equal, 0), 0) << "the cube pass drew between the cells";
    EXPECT_GE(countPixels(equal, [](Rgb c, int, int) { return isCube(c) && !isYellow(c); }), 1000);
    int diamondLost = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const bool lost = isDiamond(colourAt(square, x, y)) &&
                              !std::equal(equal.at(x, y), equal.at(x, y) + 3, square.at(x, y));
            diamondLost += lost ? 1 : 0;
        }
    }
    EXPECT_EQ(diamondLost, 0) << "the diamond is not over the cubes";
    EXPECT_EQ(countPixels(erased, [](Rgb c, int, int) { return isDiamond(c); }), 0);
    EXPECT_EQ(pixelsWhereMask(erased, 0), pixelsWhereMask(frame, 0));
    EXPECT_GE(notYellowWhere(erased, 1), 1000) << "no cubes in the cells";
}

// Values beyond 1: the mask pass's GL_INCR drawn twice leaves 2 in the
// cells, a click makes the cell at (4, 4) 3 and the square at (5, 5) 1. Each
// square in its value's colour, as the docs' legend names them (0 black, 1
// white, 2 grey, 3 blue), and 2 and 3 written in theirs, readably.
TEST(Figures, ValuesShowEachInItsColourWrittenInItsSquares)
{
    const Picture values = still(made + "/figures/explore-values.png");
    ASSERT_EQ(values.width, 500);
    ASSERT_EQ(values.height, 500);
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 10; ++row) {
            SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
            const bool cell = column % 2 == 0 && row % 2 == 0;
            const int value = column == 4 && row == 4   ? 3
                              : column == 5 && row == 5 ? 1
                              : cell                    ? 2
                                                        : 0;
            const SquareRead read = readSquare(values, column * 50, row * 50, 50);
            EXPECT_TRUE(read.oneInk);
            if (value < 2) {
                const int want = value == 1 ? 255 : 0;
                EXPECT_TRUE(read.fill.r == want && read.fill.g == want && read.fill.b == want);
                EXPECT_EQ(read.inkPixels, 0);
                continue;
            }
            EXPECT_TRUE(looksLike(value == 2 ? "grey" : "blue", read.fill));
            EXPECT_EQ(read.label, std::to_string(value));
            EXPECT_GE(contrast(read.fill, read.ink), 4.5);
        }
    }
}

// Both passes with a reference of 0 under the mask 1: the cube pass
// (GL_NOTEQUAL) draws in the cells only, the square pass (GL_EQUAL) between
// them only: the frame inside out.
TEST(Figures, ReferenceZeroTurnsTheFrameInsideOut)
{
    const Picture inside = still(made + "/figures/explore-ref-zero.png");
    ASSERT_EQ(inside.width, 500);
    const auto count = [&inside](int mask, bool (*is)(Rgb)) {
        return countPixels(inside, [mask, is, &inside](Rgb c, int x, int y) {
            return expectedMask(x, y, inside.width, inside.height) == mask && is(c) && !isYellow(c);
        });
    };
    EXPECT_EQ(count(1, isDiamond), 0) << "the diamond in the cells";
    EXPECT_EQ(count(0, isCube), 0) << "the cubes between the cells";
    EXPECT_GT(count(1, isCube), 2000) << "no cubes in the cells";
    EXPECT_GT(count(0, isDiamond), 5000) << "no diamond between the cells";
}

// Predict, then see: the exercise whose mask has (4, 4) closed and (1, 1)
// and (6, 3) opened by hand, revealed after the program's 25 cells were
// marked. Each square's verdict ring, 7 pixels in from its left edge: red
// for (4, 4), marked and not drawn; magenta for the two opened, drawn and not
// marked; green for every other. The square pass drew the diamond in the
// opened cells too, and none in (4, 4).
TEST(Figures, PredictFigureShowsEachSquaresVerdict)
{
    const Picture revealed = still(made + "/figures/explore-predict.png");
    ASSERT_EQ(revealed.width, 500);
    constexpr int square = 50;
    int wrong = 0;
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 10; ++row) {
            const Rgb ring = colourAt(revealed, column * square + 7, row * square + square / 2);
            const bool opened = (column == 1 && row == 1) || (column == 6 && row == 3);
            const bool closed = column == 4 && row == 4;
            const bool red = ring.r > 200 && ring.g < 60 && ring.b < 60;
            const bool magenta = ring.r > 200 && ring.g < 60 && ring.b > 200;
            const bool green = ring.g > 100 && ring.r < 60 && ring.b < 60;
            EXPECT_TRUE(closed ? red : opened ? magenta : green) << column << "," << row;
            wrong += red || magenta ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 3);
}

TEST(Figures, LightsFollowIsTheFrameBesideOneShadedOtherwise)
{
    const Picture both = still(made + "/figures/lights-follow.png");
    ASSERT_EQ(both.width, 1010);
    ASSERT_EQ(both.height, 500);
    const Picture left = crop(both, 0, 500);
    const Picture right = crop(both, 510, 500);
    EXPECT_EQ(differing(left, still(made + "/figures/frame.png")), 0);
    // Same spin, other diamond: between the cells only the cubes' shading
    // can differ.
    const std::vector<unsigned char> leftCubes = pixelsWhereMask(left, 0);
    const std::vector<unsigned char> rightCubes = pixelsWhereMask(right, 0);
    int shadedOtherwise = 0;
    for (std::size_t i = 0; i + 2 < leftCubes.size(); i += 3) {
        shadedOtherwise += std::equal(&leftCubes[i], &leftCubes[i] + 3, &rightCubes[i]) ? 0 : 1;
    }
    EXPECT_GE(shadedOtherwise, 5000);
}

// With the diamond at (1, 1), light 1 stands at (1, 1 - 3√2, 0): through the
// cubes' perspective its marker is centred on pixel (309.6, 56.9) from the
// bottom left, 27 pixels square. Light 0, as far above, is out of view: its
// marker stands at the top edge on the way to it, with an arrow beyond.
// Everything else is the frame beside it.
TEST(Figures, LightMarkersAreTheFrameButAtBothLights)
{
    const Picture marked = still(made + "/figures/explore-lights.png");
    ASSERT_EQ(marked.width, 500);
    ASSERT_EQ(marked.height, 500);
    const Picture frame = crop(still(made + "/figures/lights-follow.png"), 510, 500);
    int outside = 0;
    int atLight1 = 0;
    int atTheTop = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const bool differs = !std::equal(marked.at(x, y), marked.at(x, y) + 3, frame.at(x, y));
            const bool light1 = x >= 296 && x <= 323 && y >= 43 && y <= 70;
            const bool top = x >= 270 && x <= 320 && y >= 440;
            (light1 ? atLight1 : top ? atTheTop : outside) += differs ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0) << "the markers changed the frame away from the lights";
    EXPECT_GE(atLight1, 400) << "no marker where light 1 stands";
    EXPECT_GE(atTheTop, 400) << "no marker at the top edge, towards light 0";
}

TEST(Figures, AnimationIsOneTurnOfTheProgramsFramesUnderOneMebibyte)
{
    const std::string path = made + "/stencil-demo.gif";
    struct stat file {};
    ASSERT_EQ(stat(path.c_str(), &file), 0);
    EXPECT_LT(file.st_size, 1 << 20);
    const std::vector<Picture> frames = decode(path);
    ASSERT_EQ(frames.size(), 180U);
    // A GIF frame has at most 256 colours, so it may differ a little from
    // the program's frame (14 levels of 255 measured); a frame out of place
    // or from another spin differs by far more at the cubes' edges.
    const std::vector<Picture> program = decode(raw + "/frames/*.png");
    ASSERT_EQ(program.size(), frames.size());
    int worst = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(program[i].rgb.size(), frames[i].rgb.size()) << "frame " << i;
        for (std::size_t k = 0; k < program[i].rgb.size(); ++k) {
            worst = std::max(worst, std::abs(program[i].rgb[k] - frames[i].rgb[k]));
        }
    }
    EXPECT_LE(worst, 24);
}

// The buffers after each of the frame's five steps (columns), at half size:
// the colour buffer all yellow until the cube pass, then the cube pass with
// no diamond, then the frame; the stencil buffer the mask throughout; the
// depth buffer cleared (black) until the cube pass, then the cubes' depth.
TEST(Figures, StepsShowEachBufferAfterEachStep)
{
    const Picture steps = still(made + "/figures/explore-steps.png");
    ASSERT_EQ(steps.width, 5 * 250 + 4 * 10);
    ASSERT_EQ(steps.height, 3 * 250 + 2 * 10);
    // Row 0 is the top one, the colour buffer; crop() counts from the bottom.
    const auto panel = [&steps](int row, int column) {
        Picture one;
        one.width = 250;
        one.height = 250;
        const int bottom = (2 - row) * 260;
        for (int y = 0; y < 250; ++y) {
            for (int x = 0; x < 250; ++x) {
                const unsigned char* p = steps.at(column * 260 + x, bottom + y);
                one.rgb.insert(one.rgb.end(), p, p + 3);
            }
        }
        return one;
    };
    const auto count = [](const Picture& p, auto test) { return countPixels(p, test); };
    const auto black = [](Rgb c, int /*x*/, int /*y*/) { return c.r == 0 && c.g == 0 && c.b == 0; };
    const auto green = [](Rgb c, int /*x*/, int /*y*/) { return isDiamond(c); };
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE("step " + std::to_string(column + 1));
        const Picture colour = panel(0, column);
        const Picture depth = panel(2, column);
        EXPECT_EQ(panel(1, column).rgb, panel(1, 0).rgb) << "the stencil buffer changed";
        if (column < 3) {
            EXPECT_EQ(yellowPixels(colour), 250 * 250);
            EXPECT_EQ(count(depth, black), 250 * 250);
        } else {
            EXPECT_EQ(notYellowWhere(colour, 1) > 0, column == 4) << "the cells";
            EXPECT_EQ(count(colour, green) > 1000, column == 4) << "the diamond";
            EXPECT_GT(250 * 250 - yellowPixels(colour), 5000) << "no cubes";
            EXPECT_EQ(depth.rgb, panel(2, 3).rgb) << "the square pass wrote depth";
            EXPECT_GT(250 * 250 - count(depth, black), 5000) << "no cubes' depth";
        }
    }
    // The mask's cells, white, at half size.
    const Picture mask = panel(1, 0);
    EXPECT_EQ(count(mask,
                    [&mask](Rgb c, int x, int y) {
                        return (c.r == 255) != (expectedMask(x, y, mask.width, mask.height) == 1);
                    }),
              0);
}

class CheckedInCopy : public ::testing::TestWithParam<const char*> {};

TEST_P(CheckedInCopy, IsWhatTheProgramDrawsNow)
{
    const std::vector<Picture> fresh = decode(made + "/" + GetParam());
    const std::vector<Picture> copy = decode(docs + "/" + GetParam());
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(copy.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(differing(copy[i], fresh[i]), 0)
            << "frame " << i << " (after a change to the picture, scripts/figures remakes docs/)";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Docs, CheckedInCopy,
    ::testing::Values("figures/mask.png", "figures/cubes-pass.png", "figures/diamond-pass.png",
                      "figures/frame.png", "figures/lights-follow.png",
                      "figures/explore-stencil.png", "figures/explore-lights.png",
                      "figures/explore-depth.png", "figures/explore-test-off.png",
                      "figures/explore-mask.png", "figures/explore-cube-equal.png",
                      "figures/explore-erase.png", "figures/explore-steps.png",
                      "figures/explore-predict.png", "figures/explore-values.png",
                      "figures/explore-ref-zero.png", "stencil-demo.gif"),
    [](const auto& info) {
        std::string name = info.param;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

}  // namespace
