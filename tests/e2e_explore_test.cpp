#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/x11_property.h"
#include "tests/demo_process.h"
#include "tests/running_demo.h"
#include "tests/scene_picture.h"

namespace {

const std::string latin1Title = "T\xF3picos em Computa\xE7\xE3o Gr\xE1"
                                "fica - Teste com STENCIL Buffer.";
const std::string utf8Title = u8"Tópicos em Computação Gráfica - Teste com STENCIL Buffer.";

std::string title(const std::string& window, const char* property = "WM_NAME")
{
    return windowProperty(std::stoul(window), property).bytes;
}

// Polls the window's WM_NAME until it is `wanted`, for up to ten seconds; the
// last one read. A key reaches the program on its own time.
std::string waitForTitle(const std::string& window, const std::string& wanted)
{
    std::string now = title(window);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (now != wanted && std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.02);
        now = title(window);
    }
    return now;
}

bool isMask(const Picture& picture)
{
    if (picture.width == 0) {
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = colourAt(picture, x, y);
            const int want = expectedMask(x, y, picture.width, picture.height) == 1 ? 255 : 0;
            if (c.r != want || c.g != want || c.b != want) {
                return false;
            }
        }
    }
    return true;
}

// Screenshots until the window shows exactly the mask at its size, for up to
// ten seconds.
bool waitForMask(const std::string& window, int width, int height)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const Picture picture = screenshot(window);
        if (picture.width == width && picture.height == height && isMask(picture)) {
            return true;
        }
        sleepSeconds(0.05);
    }
    return false;
}

int whitePixels(const Picture& picture)
{
    return countPixels(picture, [](Rgb c, int /*x*/, int /*y*/) {
        return c.r == 255 && c.g == 255 && c.b == 255;
    });
}

// Whether two screenshots some way apart differ: the spin goes on.
bool stillSpinning(const std::string& window)
{
    const Picture first = screenshot(window);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.07);
        if (screenshot(window).rgb != first.rgb) {
            return true;
        }
    }
    return false;
}

// Holds a key down through the X server's own keyboard (XTEST, to the
// focused window) for longer than the server's auto-repeat delay (660 ms on
// Xvfb), so that it repeats as a key held on a real keyboard does; the
// number of times the title changed meanwhile.
int holdKey(const std::string& window, const std::string& key)
{
    std::string last = title(window);
    run("xdotool windowfocus --sync " + window + " keydown " + key);
    int changes = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
    while (std::chrono::steady_clock::now() < end) {
        const std::string now = title(window);
        changes += now != last ? 1 : 0;
        last = now;
        sleepSeconds(0.01);
    }
    // The focus back with the root window, as the other tests find it: a key
    // that xdotool then sends to the window it would send through XTEST, and
    // the first such key after a held one can go missing.
    run("xdotool keyup " + key + " windowfocus " + std::to_string(rootWindow()));
    return changes;
}

class EndToEndWithoutExplore : public RunningDemo {};

TEST_F(EndToEndWithoutExplore, TheExplorersKeysAreIgnored)
{
    sendKeys(window, "s 1 2 0 space n l s 2 space l");
    // Arrows after them: once the diamond has moved, those keys were handled.
    sendKeys(window, "Right", 5);
    const Picture picture = waitForPicture(window, 500, 500, steps(5), 0.0F);
    EXPECT_EQ(countPictureFaults(picture, steps(5), 0.0F), 0);
    EXPECT_GT(cubePixels(picture), 10000);
    EXPECT_EQ(whitePixels(picture), 0) << "a light marker or the stencil view";
    EXPECT_EQ(title(window), latin1Title);
    EXPECT_EQ(title(window, "_NET_WM_NAME"), utf8Title);
    EXPECT_TRUE(stillSpinning(window)) << "paused";
}

// With --explore (and a word the toolkit does not know beside it).
class EndToEndExplore : public RunningDemo {
protected:
    EndToEndExplore() : RunningDemo({"--explore", "--frobnicate"}) {}
};

TEST_F(EndToEndExplore, KeysSwitchTheViewsTheTitleSaysWhichAndHeldKeysFlipOnce)
{
    EXPECT_EQ(title(window), latin1Title);

    sendKeys(window, "s");
    EXPECT_EQ(waitForTitle(window, latin1Title + " [stencil buffer]"),
              latin1Title + " [stencil buffer]");
    EXPECT_EQ(title(window, "_NET_WM_NAME"), utf8Title + " [stencil buffer]");
    EXPECT_TRUE(waitForMask(window, 500, 500));

    // A resize in the stencil view shows the new mask.
    resize(window, 1000, 500);
    EXPECT_TRUE(waitForMask(window, 1000, 500));

    // Held, `s` flips the view once and Space pauses once, however long they
    // repeat; `l` after them shows every key was handled.
    EXPECT_EQ(holdKey(window, "s"), 1);
    EXPECT_EQ(holdKey(window, "space"), 1);
    sendKeys(window, "l");
    EXPECT_EQ(waitForTitle(window, latin1Title + " [paused, lights]"),
              latin1Title + " [paused, lights]");
    EXPECT_EQ(title(window, "_NET_WM_NAME"), utf8Title + " [paused, lights]");
    // The title changes as the key is handled, a frame before the markers
    // show: the first picture with them is the paused one.
    Picture paused = screenshot(window);
    const auto shown = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (whitePixels(paused) == 0 && std::chrono::steady_clock::now() < shown) {
        sleepSeconds(0.01);
        paused = screenshot(window);
    }
    // The frame again (the markers stand over it, at the top and bottom
    // edges): the cubes, and the diamond in the lower-left cell.
    EXPECT_FALSE(isMask(paused));
    EXPECT_GT(cubePixels(paused), 10000);
    EXPECT_TRUE(isDiamond(colourAt(paused, 10, 40)));
    EXPECT_GT(whitePixels(paused), 0);
    // Paused, frame after frame is the same picture.
    for (int i = 0; i < 3; ++i) {
        sleepSeconds(0.1);
        EXPECT_EQ(screenshot(window).rgb, paused.rgb);
    }
}

}  // namespace
