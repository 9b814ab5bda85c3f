#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frame_steps.h"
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

// Polls the window's title `property` until it is `wanted`, for up to ten
// seconds; the last one read. A key reaches the program on its own time, and
// the program sets WM_NAME and _NET_WM_NAME one after the other.
std::string waitForTitle(const std::string& window, const std::string& wanted,
                         const char* property = "WM_NAME")
{
    std::string now = title(window, property);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (now != wanted && std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.02);
        now = title(window, property);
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
    for (const char* key : {"s", "1", "2", "0", "period", "comma", "space", "n", "l", "d", "t", "m",
                            "p", "c", "v", "e", "r"}) {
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

// With --explore (and a toolkit switch beside it).
class EndToEndExplore : public RunningDemo {
protected:
    EndToEndExplore() : RunningDemo({"--explore", "-sync"}) {}
};

TEST_F(EndToEndExplore, KeysSwitchTheViewsTheTitleSaysWhichAndHeldKeysFlipOnce)
{
    EXPECT_EQ(title(window), latin1Title);

    sendKeys(window, "s");
    EXPECT_EQ(waitForTitle(window, latin1Title + " [stencil buffer]"),
              latin1Title + " [stencil buffer]");
    EXPECT_EQ(waitForTitle(window, utf8Title + " [stencil buffer]", "_NET_WM_NAME"),
              utf8Title + " [stencil buffer]");
    EXPECT_TRUE(waitForMask(window, 500, 500));

    // A resize in the stencil view shows the new mask.
    resize(window, 1000, 500);
    EXPECT_TRUE(waitForMask(window, 1000, 500));

    // Held, `s` flips the view once and Space pauses once, however long they
    // repeat; `l` after them shows every key was handled.
    EXPECT_EQ(holdKey(window, "s"), 1);
    EXPECT_EQ(waitForTitle(window, latin1Title), latin1Title);
    EXPECT_EQ(waitForTitle(window, utf8Title, "_NET_WM_NAME"), utf8Title);
    EXPECT_EQ(holdKey(window, "space"), 1);
    EXPECT_EQ(waitForTitle(window, latin1Title + " [paused]"), latin1Title + " [paused]");
    EXPECT_EQ(waitForTitle(window, utf8Title + " [paused]", "_NET_WM_NAME"),
              utf8Title + " [paused]");
    sendKeys(window, "l");
    EXPECT_EQ(waitForTitle(window, latin1Title + " [paused, lights]"),
              latin1Title + " [paused, lights]");
    EXPECT_EQ(waitForTitle(window, utf8Title + " [paused, lights]", "_NET_WM_NAME"),
              utf8Title + " [paused, lights]");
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

// A scene function's lines as the explorer prints them: the `//` lines right
// above it, its signature, and everything to its `}` in the first column,
// each with its number, the line that starts with `marked` marked.
std::string printedFunction(const std::string& file, const std::string& signature,
                            int* markedLine = nullptr, const std::string& marked = "")
{
    std::ifstream in(std::string(STENCIL_SOURCE_DIR) + "/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::size_t start = 0;
    while (start < lines.size() && lines[start].rfind(signature, 0) != 0) {
        ++start;
    }
    std::size_t end = start;
    while (end < lines.size() && lines[end] != "}") {
        ++end;
    }
    while (start > 0 && lines[start - 1].rfind("//", 0) == 0) {
        --start;
    }
    if (end >= lines.size()) {
        return "no " + signature + " in " + file;
    }
    const std::string name = signature.substr(signature.find(' ') + 1);
    std::string out = file + ", lines " + std::to_string(start + 1) + "-" +
                      std::to_string(end + 1) + " (" + name.substr(0, name.find('(')) + "):\n";
    for (std::size_t i = start; i <= end; ++i) {
        const bool mark = !marked.empty() && lines[i].rfind(marked, 0) == 0;
        if (mark && markedLine != nullptr) {
            *markedLine = static_cast<int>(i + 1);
        }
        char number[16];
        std::snprintf(number, sizeof number, "%s%4zu  ", mark ? ">" : " ", i + 1);
        out += number + lines[i] + "\n";
    }
    return out;
}

// Polls the program's standard output until it holds `wanted`, for up to
// ten seconds; the output then.
std::string waitForOutput(const DemoProcess& demo, const std::string& wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string now = demo.standardOutput();
    while (now.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.02);
        now = demo.standardOutput();
    }
    return now;
}

// `c` five times: the cube pass with GL_EQUAL, drawn only in the cells, the
// title and standard output saying so; `r` the program's frame again; `e`:
// the stencil buffer cleared every frame, the whole cubes and no diamond;
// `i`: the mask written with the reference 2.
TEST_F(EndToEndExplore, TheCubePassComparisonAndTheClearingEveryFrameChangeThePicture)
{
    const std::string cubeLine = "glStencilFunc(GL_EQUAL, 1, 1);";
    sendKeys(window, "c", 5);
    const std::string changed = latin1Title + " [cubes GL_EQUAL]";
    EXPECT_EQ(waitForTitle(window, changed), changed);
    EXPECT_NE(waitForOutput(*demo, cubeLine).find("The cube pass runs " + cubeLine),
              std::string::npos);
    // The whole frame's listing, after the frame that ran it: drawCubes with
    // the explorer's call in place of the program's.
    const std::string inPlace =
        "      " + cubeLine + " // the program's: glStencilFunc(GL_NOTEQUAL, 1, 1);\n";
    const std::string listed = waitForOutput(*demo, inPlace);
    const std::size_t whole =
        listed.rfind("The whole frame, with the explorer's calls where they run:\n"
                     "scene/cubes.cpp, lines ");
    EXPECT_NE(whole, std::string::npos) << listed;
    EXPECT_EQ(listed.find("*  ", whole) + 5, listed.find(inPlace, whole)) << listed;
    // The title changes as the key is handled, a frame before the picture.
    const Picture equal =
        waitForAnotherFrame(window, waitForAnotherFrame(window, screenshot(window)));
    const auto cubesWhere = [](const Picture& picture, int mask) {
        return countPixels(picture, [&picture, mask](Rgb c, int x, int y) {
            return isCube(c) && !isYellow(c) &&
                   expectedMask(x, y, picture.width, picture.height) == mask;
        });
    };
    EXPECT_EQ(cubesWhere(equal, 0), 0);
    EXPECT_GT(cubesWhere(equal, 1), 1000);

    sendKeys(window, "r");
    EXPECT_EQ(waitForTitle(window, latin1Title), latin1Title);
    sendKeys(window, "e");
    const std::string erased = latin1Title + " [stencil cleared]";
    EXPECT_EQ(waitForTitle(window, erased), erased);
    const Picture cleared =
        waitForAnotherFrame(window, waitForAnotherFrame(window, screenshot(window)));
    EXPECT_GT(cubesWhere(cleared, 0), 10000);
    EXPECT_GT(cubesWhere(cleared, 1), 1000);
    EXPECT_EQ(countPixels(cleared, [](Rgb c, int, int) { return isDiamond(c); }), 0);
    // The explorer's clear, beside the frame's own: the last it prints.
    const std::string added = "    +      glClear(GL_STENCIL_BUFFER_BIT); // the explorer's own";
    const std::string clears = waitForOutput(*demo, added);
    EXPECT_NE(clears.find("(clearFrame):\n"), std::string::npos) << clears;
    EXPECT_NE(clears.find("glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);\n" + added),
              std::string::npos)
        << clears;

    // The mask pass's reference, 2: the cells hold 2, which is 0 under the
    // passes' mask 1, so the cubes are drawn whole and the diamond nowhere;
    // the call printed, and the mask's function listed with it in place.
    sendKeys(window, "e");
    sendKeys(window, "i");
    const std::string maskRef = latin1Title + " [mask ref 2]";
    EXPECT_EQ(waitForTitle(window, maskRef), maskRef);
    const std::string maskLine = "glStencilFunc(GL_ALWAYS, 2, 1);";
    EXPECT_NE(waitForOutput(*demo, "The mask pass runs " + maskLine).find(maskLine),
              std::string::npos);
    expectedOutput =
        waitForOutput(*demo, maskLine + " // the program's: glStencilFunc(GL_ALWAYS, 1, 1);\n");
    const std::size_t mask =
        expectedOutput.rfind("The mask, as the explorer's calls last wrote it:\n"
                             "scene/mask.cpp, lines ");
    EXPECT_NE(mask, std::string::npos) << expectedOutput;
    EXPECT_NE(expectedOutput.find("(buildStencilMask):\n", mask), std::string::npos);
    const Picture twos =
        waitForAnotherFrame(window, waitForAnotherFrame(window, screenshot(window)));
    EXPECT_GT(cubesWhere(twos, 0), 10000);
    EXPECT_GT(cubesWhere(twos, 1), 1000);
    EXPECT_EQ(countPixels(twos, [](Rgb c, int, int) { return isDiamond(c); }), 0);
}

// `.` four times: the title names the cube pass, the window shows the cubes
// with a hole at every cell and no diamond, and standard output the step's
// lines as they stand in the scene's files; `.` twice more ends stepping.
// Held, `.` stops at the last step.
// (No RunningDemo: that one holds the explorer to printing nothing.)
TEST(EndToEndSteps, FourDotsShowTheCubePassAndPrintItsLines)
{
    DemoProcess demo({"--explore"});
    const std::string window = demo.waitForWindow();
    ASSERT_FALSE(window.empty()) << demo.standardError();
    EXPECT_EQ(demo.standardOutput(), "");
    // The steps by their rows' ids, as the build cut them.
    int cubes = 0;
    while (cubes < frameStepCount && std::string(frameStepIds[cubes]) != "cubes") {
        ++cubes;
    }
    ++cubes;
    const std::string count = std::to_string(frameStepCount);
    const std::string heading = "Step " + std::to_string(cubes) + " of " + count;
    sendKeys(window, "period", cubes);
    const std::string stepped = latin1Title + " [step " + std::to_string(cubes) + "]";
    EXPECT_EQ(waitForTitle(window, stepped), stepped);
    // The title changes as the key is handled, a frame before the picture
    // does, and the steps before the cube pass show neither the diamond nor
    // the cubes: the first screenshot with cubes and without the diamond, for
    // up to ten seconds.
    const auto diamond = [](const Picture& p) {
        return countPixels(p, [](Rgb c, int /*x*/, int /*y*/) { return isDiamond(c); });
    };
    Picture picture = screenshot(window);
    const auto drawn = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((diamond(picture) != 0 || cubePixels(picture) <= 10000) &&
           std::chrono::steady_clock::now() < drawn) {
        sleepSeconds(0.02);
        picture = screenshot(window);
    }
    EXPECT_EQ(diamond(picture), 0);
    EXPECT_GT(cubePixels(picture), 10000);
    EXPECT_EQ(countPixels(picture,
                          [&picture](Rgb c, int x, int y) {
                              return expectedMask(x, y, picture.width, picture.height) == 1 &&
                                     !isYellow(c);
                          }),
              0);

    int marked = 0;
    const std::string frame =
        printedFunction("scene/frame.cpp", "void renderFrame(", &marked, "    cubePass();");
    EXPECT_GT(marked, 0);
    // renderFrame, drawCubes, and what drawCubes calls named, not printed.
    std::ifstream cubesFile(std::string(STENCIL_SOURCE_DIR) + "/scene/cubes.cpp");
    int after = 0;
    for (std::string line;
         std::getline(cubesFile, line) && line != "void drawCubesAfterTheTest()";) {
        ++after;
    }
    const std::string step4 = heading + ": the cube pass\n" + frame +
                              printedFunction("scene/cubes.cpp", "void drawCubes(") +
                              "drawCubes calls drawCubesAfterTheTest, in scene/cubes.cpp at line " +
                              std::to_string(after + 1) + ".\n\n";
    std::string printed = waitForOutput(demo, heading);
    printed = waitForOutput(demo, step4);
    EXPECT_NE(printed.find(step4), std::string::npos) << printed << "\nwanted\n" << step4;
    EXPECT_EQ(printed.find("(drawCube):\n"), std::string::npos);

    sendKeys(window, "period", frameStepCount - cubes + 1);
    EXPECT_EQ(waitForTitle(window, latin1Title), latin1Title);
    const std::string ended = "The whole frame, every call the program's own.\n";
    const std::size_t before = waitForOutput(demo, ended).size();

    // Held, `.` goes through the steps once and stops at the last; a fresh
    // press ends stepping.
    EXPECT_EQ(holdKey(window, "period"), frameStepCount);
    const std::string last = "Step " + count + " of " + count;
    std::string held = demo.standardOutput().substr(before);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (held.find(last) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.02);
        held = demo.standardOutput().substr(before);
    }
    EXPECT_NE(held.find(last), std::string::npos) << held;
    // (A step whose frame a faster key overtook is not listed: only what ran.)
    for (int step = 1; step <= frameStepCount; ++step) {
        const std::string listed = "Step " + std::to_string(step) + " of " + count;
        EXPECT_EQ(held.find(listed), held.rfind(listed)) << held;
    }
    sendKeys(window, "period");
    EXPECT_EQ(waitForTitle(window, latin1Title), latin1Title);
    sendKeys(window, "Escape");
    EXPECT_EQ(demo.waitForExit(30.0), 0);
}

// Screenshots until one passes `test`, for up to ten seconds; the last one.
template <class Test> Picture waitForPicture(const std::string& window, Test test)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Picture picture = screenshot(window);
    while (!test(picture) && std::chrono::steady_clock::now() < deadline) {
        sleepSeconds(0.02);
        picture = screenshot(window);
    }
    return picture;
}

// Predicting in the real window: `]` three times opens exercise 3, the
// title names it and standard output asks its question; the cube pass is
// held back; a click marks a square instead of flipping a cell, and Enter
// reveals: the title and standard output give the count and the rule, and
// the clicked square, marked where GL_LESS draws nothing, gets a red ring.
TEST_F(EndToEndExplore, ExerciseThreeIsAskedMarkedByAClickAndRevealedByEnter)
{
    sendKeys(window, "bracketright", 3);
    const std::string asked = latin1Title + " [exercise 3 of 10: predict, cubes GL_LESS]";
    ASSERT_EQ(waitForTitle(window, asked), asked);
    const std::string question =
        "Exercise 3 of 10. Where will the cube pass draw with glStencilFunc(GL_LESS, 1, 1)?\n";
    EXPECT_NE(waitForOutput(*demo, question).find(question), std::string::npos);
    const Picture held =
        waitForPicture(window, [](const Picture& picture) { return cubePixels(picture) == 0; });
    EXPECT_EQ(cubePixels(held), 0);
    // The middle of square (5, 4), counted from the bottom-left.
    run("xdotool mousemove --window " + window + " 275 275 click 1");
    sendKeys(window, "Return");
    const std::string revealed = latin1Title + " [exercise 3 of 10: 99 of 100, cubes GL_LESS]";
    ASSERT_EQ(waitForTitle(window, revealed), revealed);
    const std::string result = "99 of 100 right, as GL_LESS keeps a pixel where 1 < the stencil "
                               "value: nowhere here.\n0 of 10 right at the first try.\n";
    expectedOutput = waitForOutput(*demo, result);
    EXPECT_NE(expectedOutput.find(result), std::string::npos) << expectedOutput;
    // 7 pixels in from the square's left edge (x 250), at its middle.
    const auto red = [](const Picture& picture) {
        const Rgb ring = colourAt(picture, 257, 225);
        return ring.r > 200 && ring.g < 60 && ring.b < 60;
    };
    EXPECT_TRUE(red(waitForPicture(window, red)));
}

}  // namespace
