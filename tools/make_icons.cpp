// Draws the program's icons with its own GL: one real window opened by the
// program's start-up code and resized to 768 x 768, drawn by its own display
// handler with the diamond at (5, 3) and the spinning cube at 30 degrees,
// read back before the buffer swap. The small sizes (16 to 48 pixels) are a
// close-up of that frame, made for them: four cells of the mask with the
// diamond showing through and the cubes between them, where the whole frame
// would shrink to a smudge; the larger sizes are the whole frame.
// Each is averaged down to its size, on a rounded square whose corners are
// transparent.
//
// Usage: make-icons OUTPUT-DIRECTORY SIZE...
// Writes OUTPUT-DIRECTORY/SIZExSIZE/stencil-demo.png for each SIZE: up to 48
// one that divides the close-up's 288 pixels (16, 24, 32, 48), above it one
// that divides 768 (64, 128, 256, ...).

#include <GL/freeglut.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window.h"
#include "scene/scene.h"
#include "support/event_pump.h"
#include "support/png_file.h"
#include "support/readback.h"
#include "support/swap_hook.h"

namespace {

constexpr int frameSize = 768;

std::vector<unsigned char> lastFrame;  // bottom row first, RGB

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "make-icons: %s\n", message.c_str());
    std::exit(1);
}

void makeDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        fail("cannot create " + path + ": " + std::strerror(errno));
    }
}

// A square of the frame: its lower-left corner and its side, in pixels.
struct Region {
    int left;
    int bottom;
    int side;
};

constexpr Region wholeFrame = {0, 0, frameSize};
// Cells (4, 4) to (6, 6) of the mask, the diamond filling the first, half of
// the next and a corner of the one above, and the cubes between them.
constexpr Region closeUp = {300, 250, 288};
constexpr int largestCloseUp = 48;

Region regionFor(int size)
{
    return size <= largestCloseUp ? closeUp : wholeFrame;
}

// Whether a pixel of the region, counted from its lower-left corner, lies on
// the rounded square that the icon is drawn on: its corners are a quarter of
// its side in radius, so that the corner pixels are clear at every size.
bool onTheSquare(int x, int y, int side)
{
    const double radius = side / 4.0;
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = std::clamp(px, radius, side - radius);
    const double cy = std::clamp(py, radius, side - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

// Each pixel of the icon, RGBA, rows top first as image files keep them: the
// mean of the region's pixels it covers that lie on the rounded square, and
// as opaque as the share of them that do.
std::vector<unsigned char> averagedDown(const Region& region, int size)
{
    const int block = region.side / size;
    const int area = block * block;
    std::vector<unsigned char> icon(4 * static_cast<std::size_t>(size) *
                                    static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < block; ++dy) {
                for (int dx = 0; dx < block; ++dx) {
                    const int ry = (size - 1 - y) * block + dy;
                    const int rx = x * block + dx;
                    if (!onTheSquare(rx, ry, region.side)) {
                        continue;
                    }
                    ++inside;
                    const std::size_t at =
                        3 * (static_cast<std::size_t>(region.bottom + ry) * frameSize +
                             static_cast<std::size_t>(region.left + rx));
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += lastFrame[at + static_cast<std::size_t>(c)];
                    }
                }
            }
            unsigned char* pixel =
                &icon[4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                           static_cast<std::size_t>(x))];
            for (int c = 0; c < 3; ++c) {
                pixel[c] =
                    static_cast<unsigned char>(inside == 0 ? 0 : (sum[c] + inside / 2) / inside);
            }
            pixel[3] = static_cast<unsigned char>((255 * inside + area / 2) / area);
        }
    }
    return icon;
}

// Every swap, the display handler's included, comes through here first.
void readTheFrame()
{
    lastFrame = readPicture({0, 0, frameSize, frameSize}).rgb;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-icons OUTPUT-DIRECTORY SIZE...\n");
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || regionFor(size).side % size != 0) {
            fail(std::string("a size must divide ") +
                 std::to_string(regionFor(size > 0 ? size : 1).side) + ", not " + argv[i]);
        }
        sizes.push_back(size);
    }

    // The program's own start-up, then the icon's drawing size; the viewport
    // that the reshape handler sets shows when it has run at that size.
    setSwapHook(readTheFrame);
    int glutArgc = 1;
    char* glutArgv[] = {argv[0], nullptr};
    openWindow(&glutArgc, glutArgv);
    glutReshapeWindow(frameSize, frameSize);
    const bool reached = pumpEventsUntil([] {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        return viewport[2] == frameSize && viewport[3] == frameSize;
    });
    if (!reached) {
        fail("the window never reached " + std::to_string(frameSize) + " x " +
             std::to_string(frameSize));
    }

    // The lights follow the diamond one frame late: the first frame puts them
    // where it leaves them, the second is the picture.
    squareX = 5.0F;
    squareY = 3.0F;
    display();
    angle = 30.0F;
    display();

    makeDirectory(argv[1]);
    for (const int size : sizes) {
        const std::string directory =
            std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size);
        makeDirectory(directory);
        const std::string error = writePng(directory + "/stencil-demo.png", size, size, 4,
                                           averagedDown(regionFor(size), size));
        if (!error.empty()) {
            fail(error);
        }
    }
    return 0;
}
