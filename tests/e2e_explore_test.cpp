#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/x11_property.h"
#include "tests/demo_process.h"
#include "tests/expected_title.h"
#include "tests/running_demo.h"
#include "tests/scene_picture.h"

namespace {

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

// Whether the picture is the stencil view of the mask, with the grid cell
// (column, row from the bottom) flipped when one is given.
bool isMask(const Picture& picture, int flippedColumn = -1, int flippedRow = -1)
{
    if (picture.width == 0) {
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = colourAt(picture, x, y);
            const bool flipped = maskCell(x, picture.width) == flippedColumn &&
                                 maskCell(y, picture.height) == flippedRow;
            const int want =
                (expectedMask(x, y, picture.width, picture.height) == 1) != flipped ? 255 : 0;
            if (c.r != want || c.g != want || c.b != want) {
                return false;
            }
        }
    }
    return true;
}

// Screenshots until the window shows exactly the mask at its size (with a
// cell flipped, when one is given), for up to ten seconds.
bool waitForMask(const std::string& window, int width, int height, int flippedColumn = -1,
                 int flippedRow = -1)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const Picture picture = screenshot(window);
        if (picture.width == width && picture.height == height &&
            isMask(picture, flippedColumn, flippedRow)) {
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

// Each of the explorer's keys once, and after each the ordinary frame, the
// title whole and the spin going on: a key that switched something on would
// be switched off again by its second press in a check made after pairs.
class EndToEndWithoutExplore : public RunningDemo {};

TEST_F(EndToEndWithoutExplore, TheExplorersKeysAreIgnored)
{
    int moves = 0;
    for (const char* key : {"s", "1", "2", "0", "space", "n", "l", "d", "t", "m", "p", "r"}) {
        SCOPED_TRACE(key);
        sendKeys(window, key);
        // An arrow after it: once the diamond has moved, the key was handled.
        sendKeys(window, "Right");
        ++moves;
        const Picture picture = waitForPicture(window, 500, 500, steps(moves), 0.0F);
        EXPECT_EQ(countPictureFaults(picture, steps(moves), 0.0F), 0);
        EXPECT_GT(cubePixels(picture), 10000);
        EXPECT_EQ(whitePixels(picture), 0) << "a light marker or the stencil view";
        EXPECT_EQ(title(window), latin1Title);
        EXPECT_EQ(title(window, "_NET_WM_NAME"), utf8Title);
        EXPECT_TRUE(stillSpinning(window)) << "paused";
    }
    // A click on cell (4, 4) of the mask: were it flipped, the cube would
    // show in it.
    run("xdotool mousemove --window " + window + " 225 275 click 1");
    sendKeys(window, "Right");
    ++moves;
    const Picture picture = waitForPicture(window, 500, 500, steps(moves), 0.0F);
    EXPECT_EQ(countPictureFaults(picture, steps(moves), 0.0F), 0) << "after a click";
    EXPECT_EQ(title(window), latin1Title);
}

// With --explore (and a word the toolkit does not know beside it).
class EndToEndExplore : public RunningDemo {
protected:
    EndToEndExplore() : RunningDemo({"--explore", "-frobnicate"}) {}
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
    EXPECT_EQ(waitForTitle(window, latin1Title), latin1Title);
    EXPECT_EQ(title(window, "_NET_WM_NAME"), utf8Title);
    EXPECT_EQ(holdKey(window, "space"), 1);
    EXPECT_EQ(waitForTitle(window, latin1Title + " [paused]"), latin1Title + " [paused]");
    EXPECT_EQ(title(window, "_NET_WM_NAME"), utf8Title + " [paused]");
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

// A click on the picture flips the cell under it in the stencil buffer, and
// the title says the mask is edited; `r` writes the program's mask again.
TEST_F(EndToEndExplore, AClickFlipsACellAndRRestoresTheMask)
{
    sendKeys(window, "s");
    EXPECT_EQ(waitForTitle(window, latin1Title + " [stencil buffer]"),
              latin1Title + " [stencil buffer]");
    // The centre of cell (5, 4), counted from the bottom-left.
    run("xdotool mousemove --window " + window + " 275 275 click 1");
    EXPECT_EQ(waitForTitle(window, latin1Title + " [stencil buffer, mask edited]"),
              latin1Title + " [stencil buffer, mask edited]");
    EXPECT_TRUE(waitForMask(window, 500, 500, 5, 4));
    sendKeys(window, "r");
    EXPECT_EQ(waitForTitle(window, latin1Title + " [stencil buffer]"),
              latin1Title + " [stencil buffer]");
    EXPECT_TRUE(waitForMask(window, 500, 500));
}

}  // namespace
