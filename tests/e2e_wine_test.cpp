#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/x11_property.h"
#include "tests/demo_process.h"
#include "tests/running_demo.h"
#include "tests/scene_picture.h"

std::vector<std::string> programUnderTest()
{
    return {"wine", STENCIL_DEMO_PATH};
}

namespace {

const std::string utf8Title = u8"Tópicos em Computação Gráfica - Teste com STENCIL Buffer.";

// The cells once the picture is right (or has settled wrong) and two
// screenshots in a row agree: the first frame after a start or a move lights
// the diamond from where the last drawing was, the next ones from the diamond
// itself.
std::vector<unsigned char> steadyCells(const std::string& window, float x, float y)
{
    std::vector<unsigned char> last = pixelsWhereMask(waitForPicture(window, 500, 500, x, y), 1);
    for (int i = 0; i < 5; ++i) {
        std::vector<unsigned char> now = pixelsWhereMask(screenshot(window), 1);
        if (now == last) {
            return now;
        }
        last = std::move(now);
    }
    return last;
}

// 25 steps right and 15 up: the anchor at (5, 3), where the diamond shows
// through several cells.
void moveToFiveThree(const std::string& window)
{
    sendKeys(window, "Right", 25);
    sendKeys(window, "Up", 15);
}

// What the Linux build shows in the cells at start and after the move, on
// the same X server and Mesa: the reference for the Windows build.
struct LinuxCells {
    std::vector<unsigned char> atStart;
    std::vector<unsigned char> afterMove;
};

LinuxCells linuxCells()
{
    LinuxCells result;
    DemoProcess program({}, "", {}, {STENCIL_NATIVE_DEMO_PATH});
    const std::string window = program.waitForWindow();
    if (window.empty()) {
        ADD_FAILURE() << "the Linux build's window did not appear: " << program.standardError();
        return result;
    }
    result.atStart = steadyCells(window, 0.0F, 0.0F);
    moveToFiveThree(window);
    result.afterMove = steadyCells(window, steps(25), steps(15));
    sendKeys(window, "Escape");
    EXPECT_EQ(program.waitForExit(20.0), 0);
    return result;
}

class UnderWine : public RunningDemo {};

TEST_F(UnderWine, WindowHasTheUtf8TitleAndItsSize)
{
    const WindowProperty netName = windowProperty(std::stoul(window), "_NET_WM_NAME");
    EXPECT_EQ(netName.type, "UTF8_STRING");
    EXPECT_EQ(netName.bytes, utf8Title);
    // Without a window manager Wine leaves room for its own frame, so only
    // the client area's size is the program's.
    const Geometry g = geometry(window);
    EXPECT_EQ(g.width, 500);
    EXPECT_EQ(g.height, 500);
}

// Under a Cyrillic code page (Wine takes it from LANG) the toolkit's ANSI
// title reads "Tуpicos em Computaзгo Grбfica"; the title given in UTF-16
// does not depend on it.
TEST(UnderWineElsewhere, TitleIsExactUnderANonWesternCodePage)
{
    DemoProcess demo({}, "", {"LANG=ru_RU.UTF-8", "LC_ALL=ru_RU.UTF-8"});
    const std::string window = demo.waitForWindow();
    ASSERT_FALSE(window.empty()) << demo.standardError();
    const WindowProperty netName = windowProperty(std::stoul(window), "_NET_WM_NAME");
    EXPECT_EQ(netName.bytes, utf8Title);
    sendKeys(window, "Escape");
    EXPECT_EQ(demo.waitForExit(20.0), 0);
}

// The Linux build first, alone on the screen, then the Windows build: both
// windows carry the same title at the same place.
TEST(UnderWineBesideLinux, CellsShowWhatTheLinuxBuildShows)
{
    const LinuxCells expected = linuxCells();
    ASSERT_FALSE(expected.atStart.empty());

    DemoProcess demo;
    const std::string window = demo.waitForWindow();
    ASSERT_FALSE(window.empty()) << demo.standardError();
    EXPECT_EQ(countPictureFaults(screenshot(window), 0.0F, 0.0F), 0);
    EXPECT_TRUE(steadyCells(window, 0.0F, 0.0F) == expected.atStart) << "the cells differ at start";

    moveToFiveThree(window);
    const Picture moved = waitForPicture(window, 500, 500, steps(25), steps(15));
    EXPECT_EQ(countPictureFaults(moved, steps(25), steps(15)), 0);
    EXPECT_GT(diamondCoverage(moved, 4, 4), 0.97);
    EXPECT_TRUE(steadyCells(window, steps(25), steps(15)) == expected.afterMove)
        << "the cells differ after the move";

    sendKeys(window, "Escape");
    EXPECT_EQ(demo.waitForExit(20.0), 0);
    EXPECT_EQ(demo.standardOutput(), "");
}

TEST_F(UnderWine, ResizeRebuildsTheMask)
{
    resize(window, 640, 480);
    const Geometry g = waitForSize(window, 640, 480);
    ASSERT_EQ(g.width, 640);
    ASSERT_EQ(g.height, 480);
    const Picture picture = waitForPicture(window, 640, 480, 0.0F, 0.0F);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    EXPECT_EQ(countPictureFaults(picture, 0.0F, 0.0F), 0);
    EXPECT_NEAR(diamondCoverage(picture, 0, 0), 0.5, 0.02);
}

TEST_F(UnderWine, WindowManagerCloseEndsItWithStatusZero)
{
    int status = -1;
    run(std::string(WM_CLOSE_PATH) + " " + window, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(demo->waitForExit(20.0), 0) << "the close did not end it";
}

}  // namespace
