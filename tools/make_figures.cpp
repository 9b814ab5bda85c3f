// Makes the README's pictures from the program's own GL buffers, in one real
// 500 x 500 window opened by the program's start-up code and drawn by its own
// display handler; each pass alone, the stencil and depth buffers, the passes
// without the stencil test, the mask over the frame, the light markers, the
// cube pass with another comparison and the stencil buffer cleared every
// frame through the explorer's views, the buffers after each of the frame's
// steps, stencil values beyond 1 and both passes with a reference of 0. The
// buffer swap is wrapped at link time so that the picture is read before the
// back buffer is discarded.
//
// Usage: make-figures OUTPUT-DIRECTORY
// Writes mask.png, cubes-pass.png, diamond-pass.png, frame.png,
// lights-follow.png, explore-stencil.png, explore-depth.png,
// explore-test-off.png, explore-mask.png, explore-lights.png,
// explore-cube-equal.png, explore-erase.png, explore-steps.png,
// explore-predict.png, explore-values.png, explore-ref-zero.png and
// frames/000.png ... frames/179.png (one full turn of the spinning cube, for
// the animation) into OUTPUT-DIRECTORY.

#include <GL/freeglut.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "explore/predict.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "scene/scene.h"
#include "support/event_pump.h"
#include "support/picture.h"
#include "support/png_file.h"
#include "support/readback.h"
#include "support/swap_hook.h"

namespace {

constexpr int figureSize = 500;
// The stills: the diamond where it shows through four cells, and the
// spinning cube turned far enough that three of its faces catch the light.
constexpr float stillX = 5.0F;
constexpr float stillY = 3.0F;
constexpr float stillAngle = 30.0F;
// The squares flipped in the picture of values beyond 1, at column * 10 +
// row: the cell at (4, 4) and the square at (5, 5) beside it.
constexpr std::size_t valuesFlippedCell = 4 * maskGridSize + 4;
constexpr std::size_t valuesFlippedBetween = 5 * maskGridSize + 5;
// Where the diamond stands in the second half of the lights picture.
constexpr float otherX = 1.0F;
constexpr float otherY = 1.0F;
// The animation: a full turn at 2 degrees a frame, while the arrow keys walk
// the diamond round a square, one key on every third frame.
constexpr int turnFrames = 180;
constexpr int framesPerSide = 45;
constexpr float walkStartX = 3.5F;
constexpr float walkStartY = 2.0F;

struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<unsigned char> pixels;  // top row first, as image files keep them
};

int swaps = 0;
Image atSwap;

// GL reads bottom row first; image files want the top row first.
Image flip(const std::vector<unsigned char>& bottomFirst, int width, int height, int channels)
{
    return {width, height, channels, topRowFirst(bottomFirst, width, height, channels)};
}

Image readColour()
{
    const Picture picture = readPicture();
    return flip(picture.rgb, picture.width, picture.height, 3);
}

// Cells white, the rest black; a value the mask never holds shows grey, so
// that a wrong mask cannot pass for a right one.
Image readMask()
{
    std::vector<unsigned char> stencil = readStencil(figureSize, figureSize);
    std::transform(stencil.begin(), stencil.end(), stencil.begin(), [](unsigned char value) {
        return static_cast<unsigned char>(value == 1 ? 255 : value == 0 ? 0 : 128);
    });
    return flip(stencil, figureSize, figureSize, 1);
}

// Two pictures of the same height, a white gap between them.
Image sideBySide(const Image& left, const Image& right)
{
    constexpr int gap = 10;
    Image both{left.width + gap + right.width, left.height, 3, {}};
    const auto leftRow = std::size_t{3} * static_cast<std::size_t>(left.width);
    const auto rightRow = std::size_t{3} * static_cast<std::size_t>(right.width);
    const auto bothRow = std::size_t{3} * static_cast<std::size_t>(both.width);
    both.pixels.assign(bothRow * static_cast<std::size_t>(both.height), 255);
    for (std::size_t y = 0; y < static_cast<std::size_t>(both.height); ++y) {
        std::copy_n(&left.pixels[y * leftRow], leftRow, &both.pixels[y * bothRow]);
        std::copy_n(&right.pixels[y * rightRow], rightRow,
                    &both.pixels[y * bothRow + bothRow - rightRow]);
    }
    return both;
}

// Half the size, each pixel the mean of four: the cells' edges, at even
// pixels of a 500-pixel window, stay sharp.
Image halved(const Image& full)
{
    Image half{full.width / 2, full.height / 2, 3, {}};
    half.pixels.resize(std::size_t{3} * static_cast<std::size_t>(half.width) *
                       static_cast<std::size_t>(half.height));
    const auto at = [&full](int x, int y, int c) {
        return static_cast<int>(
            full.pixels[(static_cast<std::size_t>(y) * full.width + x) * 3 + c]);
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                half.pixels[(static_cast<std::size_t>(y) * half.width + x) * 3 + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return half;
}

// Pictures of one size in a grid, row by row, a white gap between them.
Image grid(const std::vector<Image>& pictures, int columns)
{
    constexpr int gap = 10;
    const int rows = static_cast<int>(pictures.size()) / columns;
    const int w = pictures[0].width;
    const int h = pictures[0].height;
    Image all{columns * w + (columns - 1) * gap, rows * h + (rows - 1) * gap, 3, {}};
    all.pixels.assign(std::size_t{3} * static_cast<std::size_t>(all.width) *
                          static_cast<std::size_t>(all.height),
                      255);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int left = static_cast<int>(i) % columns * (w + gap);
        const int top = static_cast<int>(i) / columns * (h + gap);
        for (int y = 0; y < h; ++y) {
            std::copy_n(&pictures[i].pixels[std::size_t{3} * static_cast<std::size_t>(y) * w],
                        std::size_t{3} * static_cast<std::size_t>(w),
                        &all.pixels[std::size_t{3} *
                                    (static_cast<std::size_t>(top + y) * all.width + left)]);
        }
    }
    return all;
}

void save(const std::string& path, const Image& image)
{
    const std::string error =
        writePng(path, image.width, image.height, image.channels, image.pixels);
    if (!error.empty()) {
        std::fprintf(stderr, "make-figures: %s\n", error.c_str());
        std::exit(1);
    }
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "make-figures: %s\n", message.c_str());
    std::exit(1);
}

// One frame of the program's own display handler, with the diamond at
// (x, y) and the spinning cube at `spin` degrees. The lights are placed
// through the modelview the previous frame's square pass left, so a frame
// with the diamond somewhere new is drawn twice: the first frame puts the
// lights where that diamond leaves them, the second is the picture.
void drawStill(float x, float y, float spin)
{
    squareX = x;
    squareY = y;
    display();
    angle = spin;
    display();
}

// The same frame (the last one left the same diamond for the lights) in one
// of the explorer's views. A pass left out of the picture still runs, with
// its writes masked, so that the diamond is lit exactly as in the frame.
Image drawView(View view, float spin)
{
    explorer.view = view;
    angle = spin;
    exploreDisplay();
    explorer.view = View::frame;
    return atSwap;
}

// The frame up to each of its five steps (columns), in the colour, stencil
// and depth views (rows), at half size.
Image drawSteps(float spin)
{
    std::vector<Image> pictures;
    for (const View view : {View::frame, View::stencil, View::depth}) {
        for (int step = 1; step <= 5; ++step) {
            explorer.step = step;
            pictures.push_back(halved(drawView(view, spin)));
        }
    }
    explorer.step = 0;
    return grid(pictures, 5);
}

// Every swap, the display handler's included, comes through here first.
void readTheFrame()
{
    ++swaps;
    atSwap = readColour();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-figures OUTPUT-DIRECTORY\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string frames = out + "/frames";
    if (mkdir(frames.c_str(), 0777) != 0 && errno != EEXIST) {
        fail("cannot create " + frames + ": " + std::strerror(errno));
    }

    // The program's own start-up: toolkit, window, render state, handlers.
    setSwapHook(readTheFrame);
    int glutArgc = 1;
    char* glutArgv[] = {argv[0], nullptr};
    openWindow(&glutArgc, glutArgv);
    if (!pumpEventsUntil([] { return swaps > 0; })) {
        fail("the window never drew its first frame");
    }
    if (glutGet(GLUT_WINDOW_WIDTH) != figureSize || glutGet(GLUT_WINDOW_HEIGHT) != figureSize) {
        fail("the window is not 500 x 500");
    }

    // The mask, straight after the reshape handler has written it.
    reshape(figureSize, figureSize);
    save(out + "/mask.png", readMask());

    // One frame, whole, and each pass of it alone, and its stencil buffer.
    drawStill(stillX, stillY, stillAngle);
    const Image frame = atSwap;
    save(out + "/frame.png", frame);
    save(out + "/cubes-pass.png", drawView(View::cubePass, stillAngle));
    save(out + "/diamond-pass.png", drawView(View::squarePass, stillAngle));
    save(out + "/explore-stencil.png", drawView(View::stencil, stillAngle));
    save(out + "/explore-depth.png", drawView(View::depth, stillAngle));
    explorer.testOff = true;
    save(out + "/explore-test-off.png", drawView(View::frame, stillAngle));
    explorer.testOff = false;
    explorer.maskShown = true;
    save(out + "/explore-mask.png", drawView(View::frame, stillAngle));
    explorer.maskShown = false;
    // "What if": the cube pass with GL_EQUAL, and the stencil buffer cleared
    // with every frame, after which the mask is written again.
    explorer.cubeTest = Comparison::equal;
    save(out + "/explore-cube-equal.png", drawView(View::frame, stillAngle));
    explorer.cubeTest = ExplorerState{}.cubeTest;
    explorer.erase = true;
    save(out + "/explore-erase.png", drawView(View::frame, stillAngle));
    explorer.erase = false;
    reshape(figureSize, figureSize);
    save(out + "/explore-steps.png", drawSteps(stillAngle));
    // Values beyond 1: the mask pass's GL_INCR drawn twice (2 in the cells),
    // then a cell clicked (3) and a square between the cells (1).
    explorer.maskOp = StencilOp::incr;
    explorer.maskPasses = 2;
    explorer.flipped.set(valuesFlippedCell);
    explorer.flipped.set(valuesFlippedBetween);
    save(out + "/explore-values.png", drawView(View::stencil, stillAngle));
    // A reference of 0 for both passes: the cubes in the cells, the diamond
    // between them.
    explorer = ExplorerState{};
    explorer.cubeRef = 0;
    explorer.squareRef = 0;
    save(out + "/explore-ref-zero.png", drawView(View::frame, stillAngle));
    explorer = ExplorerState{};
    // Predict, then see: the exercise with a mask edited by hand, revealed
    // after a learner marked the program's 25 cells.
    goToExercise(8);
    for (int column = 0; column < maskGridSize; column += 2) {
        for (int row = 0; row < maskGridSize; row += 2) {
            markSquare(column, row);
        }
    }
    reveal();
    save(out + "/explore-predict.png", drawView(View::frame, stillAngle));
    stopPredicting();
    explorer = ExplorerState{};
    reshape(figureSize, figureSize);
    maskWritten();

    drawStill(otherX, otherY, stillAngle);
    save(out + "/lights-follow.png", sideBySide(frame, atSwap));
    // There light 1 is in view, below the diamond.
    explorer.lightMarkers = true;
    save(out + "/explore-lights.png", drawView(View::frame, stillAngle));
    explorer.lightMarkers = false;

    // The animation drives the diamond with the program's own arrow keys.
    drawStill(walkStartX, walkStartY, 0.0F);
    const int walk[] = {GLUT_KEY_RIGHT, GLUT_KEY_UP, GLUT_KEY_LEFT, GLUT_KEY_DOWN};
    angle = 0.0F;
    for (int i = 0; i < turnFrames; ++i) {
        if (i % 3 == 0) {
            specialKeys(walk[i / framesPerSide], 0, 0);
        }
        display();
        char name[32];
        std::snprintf(name, sizeof name, "/%03d.png", i);
        save(frames + name, atSwap);
    }
    return 0;
}
