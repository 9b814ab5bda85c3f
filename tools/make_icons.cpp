// Draws the program's icon from its own frame: one real window opened by the
// program's start-up code and resized to 768 x 768, drawn by its own display handler with the
// diamond at (5, 3) and the spinning cube at 30 degrees, read back before the buffer swap and
// averaged down to each size.
//
// Usage: make-icons OUTPUT-DIRECTORY SIZE...
// Writes OUTPUT-DIRECTORY/SIZExSIZE/stencil-demo.png for each SIZE, which
// must divide 768 (16, 24, 32, 48, 64, 128, 256, ...).

#include <GL/freeglut.h>

#include <sys/stat.h>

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

// Each pixel of the icon is the mean of the frame's pixels it covers,
// rounded; rows top first, as image files keep them.
std::vector<unsigned char> averagedDown(int size)
{
    const int block = frameSize / size;
    std::vector<unsigned char> icon(3 * static_cast<std::size_t>(size) *
                                    static_cast<std::size_t>(size));
    const int area = block * block;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < block; ++dy) {
                    for (int dx = 0; dx < block; ++dx) {
                        const int fy = (size - 1 - y) * block + dy;
                        const int fx = x * block + dx;
                        sum += lastFrame[3 * (static_cast<std::size_t>(fy) * frameSize +
                                              static_cast<std::size_t>(fx)) +
                                         static_cast<std::size_t>(c)];
                    }
                }
                icon[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                          static_cast<std::size_t>(x)) +
                     static_cast<std::size_t>(c)] =
                    static_cast<unsigned char>((sum + area / 2) / area);
            }
        }
    }
    return icon;
}

// Every swap, the display handler's included, comes through here first.
void readTheFrame()
{
    lastFrame.resize(3 * static_cast<std::size_t>(frameSize) * frameSize);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frameSize, frameSize, GL_RGB, GL_UNSIGNED_BYTE, lastFrame.data());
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
        if (size <= 0 || frameSize % size != 0) {
            fail(std::string("a size must divide ") + std::to_string(frameSize) + ", not " +
                 argv[i]);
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
        const std::string error =
            writePng(directory + "/stencil-demo.png", size, size, 3, averagedDown(size));
        if (!error.empty()) {
            fail(error);
        }
    }
    return 0;
}
