#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/x11_property.h"
#include "tests/demo_process.h"
#include "tests/expected_title.h"
#include "tests/running_demo.h"
#include "tests/scene_picture.h"

std::vector<std::string> programUnderTest()
{
    return {STENCIL_DEMO_PATH};
}

namespace {

// Pixels of the second cube, which stands still: between cell columns, left
// of anything the spinning cube can reach.
std::vector<unsigned char> standingCube(const Picture& picture)
{
    std::vector<unsigned char> pixels;
    for (int y = 225; y < 275; ++y) {
        for (int x = 180; x < 198; ++x) {
            const unsigned char* p = picture.at(x, y);
            pixels.insert(pixels.end(), p, p + 3);
        }
    }
    return pixels;
}

class EndToEnd : public RunningDemo {
protected:
    // The title in both forms, byte for byte: no key, move or resize of the
    // ordinary program changes it.
    void expectTheTitle() const
    {
        EXPECT_EQ(windowProperty(std::stoul(window), "WM_NAME").bytes, latin1Title);
        EXPECT_EQ(windowProperty(std::stoul(window), "_NET_WM_NAME").bytes, utf8Title);
    }
};

TEST_F(EndToEnd, WindowHasItsTitleSizeAndPlace)
{
    const unsigned long id = std::stoul(window);
    const WindowProperty name = windowProperty(id, "WM_NAME");
    EXPECT_EQ(name.type, "STRING");
    EXPECT_EQ(name.bytes, latin1Title);
    const WindowProperty netName = windowProperty(id, "_NET_WM_NAME");
    EXPECT_EQ(netName.type, "UTF8_STRING");
    EXPECT_EQ(netName.bytes, utf8Title);
    const WindowProperty windowClass = windowProperty(id, "WM_CLASS");
    EXPECT_EQ(windowClass.type, "STRING");
    EXPECT_EQ(windowClass.bytes, std::string("stencil-demo\0Stencil-demo\0", 26));

    const Geometry g = geometry(window);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 500);
    EXPECT_EQ(g.height, 500);
}

TEST_F(EndToEnd, CellsShowTheDiamondAndTheRestTheCubes)
{
    for (const std::string& fault : startPictureFaults(screenshot(window))) {
        ADD_FAILURE() << fault;
    }
    expectTheTitle();
}

TEST_F(EndToEnd, ArrowKeysMoveTheDiamondThroughTheCells)
{
    sendKeys(window, "Right", 10);
    sendKeys(window, "Up", 15);
    const Picture picture = waitForPicture(window, 500, 500, steps(10), steps(15));
    EXPECT_EQ(countPictureFaults(picture, steps(10), steps(15)), 0);
    EXPECT_EQ(diamondCoverage(picture, 0, 0), 0.0);  // the cell it left is yellow again
    EXPECT_GT(diamondCoverage(picture, 2, 4), 0.97);
    expectTheTitle();
}

TEST_F(EndToEnd, LightsFollowTheDiamond)
{
    const Picture first = screenshot(window);
    const Picture later = waitForAnotherFrame(window, first);
    ASSERT_NE(later.rgb, first.rgb) << "no frame was drawn";
    const auto before = standingCube(first);
    EXPECT_EQ(standingCube(later), before) << "the standing cube's shading changed on its own";

    sendKeys(window, "Up", 20);
    const Picture moved = waitForPicture(window, 500, 500, 0.0F, steps(20));
    ASSERT_EQ(countPictureFaults(moved, 0.0F, steps(20)), 0) << "the diamond did not get there";
    EXPECT_NE(standingCube(moved), before);
    for (int y = 225; y < 275; ++y) {
        for (int x = 180; x < 198; ++x) {
            ASSERT_TRUE(isCube(colourAt(moved, x, y))) << x << ", " << y;
        }
    }
    expectTheTitle();
}

struct Size {
    int width;
    int height;
};

// So that a failure names its case, not its bytes.
void PrintTo(const Size& s, std::ostream* out)
{
    *out << s.width << "x" << s.height;
}

class EndToEndResize : public EndToEnd, public ::testing::WithParamInterface<Size> {};

// The leftmost pixel of the standing cube on a row just above the centre,
// which always lies between cell rows.
int standingCubeLeftEdge(const Picture& picture)
{
    const int row = picture.height / 2 + 15 * picture.height / 500;
    for (int x = 0; x < picture.width / 2; ++x) {
        if (isCube(colourAt(picture, x, row))) {
            return x;
        }
    }
    return -1;
}

TEST_P(EndToEndResize, CellsStretchAndCubesKeepTheirProportions)
{
    const int left500 = standingCubeLeftEdge(screenshot(window));
    ASSERT_GT(left500, 100);

    const Size size = GetParam();
    resize(window, size.width, size.height);
    const Geometry g = waitForSize(window, size.width, size.height);
    ASSERT_EQ(g.width, size.width);
    ASSERT_EQ(g.height, size.height);
    const Picture picture = waitForPicture(window, size.width, size.height, 0.0F, 0.0F);
    ASSERT_EQ(picture.width, size.width);
    ASSERT_EQ(picture.height, size.height);
    EXPECT_EQ(countPictureFaults(picture, 0.0F, 0.0F), 0);
    if (size.width >= 100 && size.height >= 100) {
        // The vertical field of view is fixed, so everything scales with the
        // height and stays centred; a wrong aspect would stretch it sideways.
        const double scale = size.height / 500.0;
        const double expected = size.width / 2.0 - (250 - left500) * scale;
        EXPECT_NEAR(standingCubeLeftEdge(picture), expected, 2.0 * scale + 1.0);
    }
    EXPECT_TRUE(demo->running());
    expectTheTitle();
}

INSTANTIATE_TEST_SUITE_P(Sizes, EndToEndResize,
                         ::testing::Values(Size{1000, 500}, Size{400, 800}, Size{640, 480},
                                           Size{2, 1}, Size{1, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Each key once, and after each the program still running with the frame
// and the title it had: two keys whose effects undid each other would pass a
// check made after all of them.
TEST_F(EndToEnd, OnlyEscapeEndsIt)
{
    int moves = 0;
    for (const char* key : {"q", "Q", "a", "z", "space", "Return", "Tab", "BackSpace", "Delete",
                            "F1", "F12", "Home", "End", "ctrl+c", "alt+F4"}) {
        SCOPED_TRACE(key);
        sendKeys(window, key);
        // Keys are handled in order: once the arrow after it has moved the
        // diamond, the key has been handled too.
        sendKeys(window, "Right");
        ++moves;
        const Picture moved = waitForPicture(window, 500, 500, steps(moves), 0.0F);
        ASSERT_TRUE(demo->running());
        EXPECT_EQ(countPictureFaults(moved, steps(moves), 0.0F), 0) << "the key was not ignored";
        expectTheTitle();
    }
}

TEST_F(EndToEnd, WindowManagerCloseEndsItWithStatusZero)
{
    int status = -1;
    run(std::string(WM_CLOSE_PATH) + " " + window, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(demo->waitForExit(20.0), 0) << "the close did not end it";
}

// The toolkit's switches that change nothing on this X server are taken:
// it starts as without them.
class EndToEndWithToolkitSwitches : public RunningDemo {
protected:
    EndToEndWithToolkitSwitches() : RunningDemo({"-sync", "-gldebug", "-direct"}) {}
};

TEST_F(EndToEndWithToolkitSwitches, StartsAsWithoutThem)
{
    EXPECT_EQ(countPictureFaults(screenshot(window), 0.0F, 0.0F), 0);
}

// A display number that no X server on this machine holds, nor its lock.
std::string freeDisplay()
{
    for (int number = 4097;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
}

// A toolkit option reaches the toolkit: -display opens the window on the
// server it names, though the program's own DISPLAY names none; -geometry is
// taken out too, and the window keeps its fixed size and place.
TEST(EndToEndStart, TheToolkitsOwnOptionsReachTheToolkit)
{
    const char* server = std::getenv("DISPLAY");
    ASSERT_NE(server, nullptr);
    DemoProcess demo({"-display", server, "-geometry", "300x200+40+30"}, freeDisplay());
    const std::string window = demo.waitForWindow();
    ASSERT_FALSE(window.empty()) << demo.standardError();
    const Geometry g = geometry(window);
    EXPECT_EQ(g.width, 500);
    EXPECT_EQ(g.height, 500);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(countPictureFaults(screenshot(window), 0.0F, 0.0F), 0);
    sendKeys(window, "Escape");
    EXPECT_EQ(demo.waitForExit(20.0), 0);
    EXPECT_EQ(demo.standardOutput(), "");
}

// --help and --version are answered on standard output before the toolkit
// starts: status 0 with no display at all, nothing on standard error.
TEST(EndToEndCommandLine, HelpAndVersionNeedNoDisplay)
{
    struct Case {
        std::string arguments;
        std::vector<std::string> lines;  // each must be in the output
        bool whole;                      // the output is exactly the one line
    };
    const std::vector<Case> cases = {
        {"--version", {"stencil-demo " STENCIL_VERSION "\n"}, true},
        {"-iconic -display :0 --explore --version", {"stencil-demo " STENCIL_VERSION "\n"}, true},
        {"--help",
         {"Usage: stencil-demo [--explore] [TOOLKIT-OPTION]...\n",
          "\n  --explore ",
          "\n  --help ",
          "\n  --version ",
          "\n  -display NAME ",
          "\n  -geometry ",
          "\n  -iconic ",
          "\n  -direct ",
          "\n  -indirect ",
          "\n  -sync ",
          "\n  -gldebug ",
          "\n  arrow keys ",
          "\n  Escape ",
          "\n  s ",
          "\n  d ",
          "\n  1 ",
          "\n  2 ",
          "\n  0 ",
          "\n  t ",
          "\n  m ",
          "\n  Space ",
          "\n  n ",
          "\n  l ",
          "\n  p ",
          "\n  click or drag ",
          "\n  r "},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string command =
            std::string("env -u DISPLAY '").append(STENCIL_DEMO_PATH).append("' ") + c.arguments;
        int status = -1;
        const std::string output = run(command + " 2>/dev/null", &status);
        EXPECT_EQ(status, 0);
        if (c.whole) {
            EXPECT_EQ(output, c.lines.front());
        }
        for (const std::string& line : c.lines) {
            EXPECT_NE(output.find(line), std::string::npos) << "missing: " << line << output;
        }
        EXPECT_EQ(run(command + " 2>&1 >/dev/null"), "");
    }
}

// An argument that is neither the program's nor the toolkit's ends it before
// any window, saying so on standard error (status 2): a mistyped option,
// one dash or two, would otherwise start the plain program unnoticed. The
// word is shown as a terminal can print it, and a long one cut short.
TEST(EndToEndCommandLine, AnUnknownArgumentIsRefusedBeforeAnyWindow)
{
    struct RefusedWord {
        std::string word;
        std::string shown;
    };
    const std::string longWord(100000, 'x');
    const std::vector<RefusedWord> refused = {
        {"--exlpore", "--exlpore"},
        {"--explore=1", "--explore=1"},
        {"--", "--"},
        {"--help-me", "--help-me"},
        {"-h", "-h"},
        {"-help", "-help"},
        {"-v", "-v"},
        {"-V", "-V"},
        {"-frobnicate", "-frobnicate"},
        {"words", "words"},
        {"", ""},
        {"--\x1b]0;owned\x07\x1b[2J\n\t\r\\", R"(--\x1b]0;owned\x07\x1b[2J\n\t\r\\)"},
        {"-caf\xc3\xa9", R"(-caf\xc3\xa9)"},
        // The edges of the printable range: space and ~ print as they are,
        // the bytes on either side of them do not.
        {"-\x1f", R"(-\x1f)"},
        {"- -", "- -"},
        {"-~", "-~"},
        {"-\x7f", R"(-\x7f)"},
        {"-\x80", R"(-\x80)"},
        {longWord, std::string(64, 'x') + "..."},
    };
    for (const RefusedWord& c : refused) {
        SCOPED_TRACE(c.shown);
        DemoProcess demo({"-iconic", "-geometry", "9x9", c.word, "--help"}, freeDisplay());
        EXPECT_EQ(demo.waitForExit(20.0), 2);
        EXPECT_EQ(demo.standardError(),
                  "stencil-demo: unknown option '" + c.shown + "'\nTry 'stencil-demo --help'.\n");
        EXPECT_EQ(demo.standardOutput(), "");
    }
}

// The value of `key` in a group of a desktop entry, by default its
// [Desktop Entry] group.
std::string desktopEntryValue(const std::string& path, const std::string& key,
                              const std::string& group = "Desktop Entry")
{
    std::ifstream entry(path);
    std::string line;
    bool inGroup = false;
    while (std::getline(entry, line)) {
        if (line.rfind('[', 0) == 0) {
            inGroup = line == "[" + group + "]";
        } else if (inGroup && line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// Installed the way a distribution would, the desktop entry lands beside
// the binary and names the class that the installed binary's window has:
// what a dock matches to show the entry's name and icon for the window.
TEST(EndToEndInstalled, DesktopEntryNamesTheWindowsClass)
{
    char prefixTemplate[] = "/tmp/stencil-install-XXXXXX";
    const std::string prefix = mkdtemp(prefixTemplate);
    int status = -1;
    const std::string log =
        run("cmake --install '" STENCIL_BUILD_DIR "' --prefix '" + prefix + "' 2>&1", &status);
    ASSERT_EQ(status, 0) << log;
    const std::string entry = prefix + "/share/applications/stencil-demo.desktop";
    const std::string startupClass = desktopEntryValue(entry, "StartupWMClass");
    EXPECT_EQ(startupClass, "Stencil-demo");
    EXPECT_EQ(desktopEntryValue(entry, "Exec"), "stencil-demo");
    EXPECT_EQ(desktopEntryValue(entry, "Type"), "Application");
    if (run("command -v desktop-file-validate").empty()) {
        ADD_FAILURE() << "desktop-file-validate is not installed";
    } else {
        const std::string findings = run("desktop-file-validate '" + entry + "' 2>&1", &status);
        EXPECT_EQ(status, 0) << findings;
        EXPECT_EQ(findings, "");
    }

    {
        DemoProcess demo({}, "", {}, {prefix + "/bin/stencil-demo"});
        const std::string window = demo.waitForWindow();
        ASSERT_FALSE(window.empty()) << demo.standardError();
        const WindowProperty windowClass = windowProperty(std::stoul(window), "WM_CLASS");
        EXPECT_EQ(windowClass.bytes,
                  "stencil-demo" + std::string(1, '\0') + startupClass + std::string(1, '\0'));
        sendKeys(window, "Escape");
        EXPECT_EQ(demo.waitForExit(20.0), 0);
    }

    // Its one action, "Look inside", starts the explorer: `s` there shows
    // the stencil buffer and says so in the title.
    EXPECT_EQ(desktopEntryValue(entry, "Actions"), "explore;");
    EXPECT_EQ(desktopEntryValue(entry, "Name", "Desktop Action explore"), "Look inside");
    const std::string action = desktopEntryValue(entry, "Exec", "Desktop Action explore");
    ASSERT_EQ(action.rfind("stencil-demo ", 0), 0U) << action;
    {
        DemoProcess demo({}, "", {},
                         {"/bin/sh", "-c", "PATH='" + prefix + "/bin':$PATH exec " + action});
        const std::string window = demo.waitForWindow();
        ASSERT_FALSE(window.empty()) << demo.standardError();
        sendKeys(window, "s");
        std::string title;
        for (int i = 0; i < 200 && title.find('[') == std::string::npos; ++i) {
            sleepSeconds(0.05);
            title = windowProperty(std::stoul(window), "WM_NAME").bytes;
        }
        EXPECT_NE(title.find(" [stencil buffer]"), std::string::npos) << title;
        sendKeys(window, "Escape");
        EXPECT_EQ(demo.waitForExit(20.0), 0);
    }
    run("rm -rf '" + prefix + "'");
}

// With no X server to open the window on, the explorer says so itself
// before the toolkit starts, and how to run it without one, with status 1:
// the display DISPLAY names, the one -display names (DISPLAY being a live
// one), and none at all. The plain program leaves it to the toolkit, which
// also ends it with status 1, and adds no word of its own.
TEST(EndToEndStart, WithoutAnXServerItSaysSoAndHowToRunItAndFails)
{
    const char* live = std::getenv("DISPLAY");
    ASSERT_NE(live, nullptr);
    const std::string free = freeDisplay();
    const std::string howToRun =
        "Without a display (over SSH, in a container), run it as scripts/run from its source "
        "folder: that starts it on a private X server and saves a picture of its window.\n";
    const std::string cannotOpen = "stencil-demo: cannot open the X display \"" + free +
                                   "\", so it has no window to draw in.\n";
    struct Case {
        std::string what;
        std::vector<std::string> arguments;
        std::string display;  // DISPLAY, or unset when empty
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        {"DISPLAY names no server", {"--explore"}, free, cannotOpen},
        {"-display names no server", {"--explore", "-iconic", "-display", free}, live, cannotOpen},
        {"no DISPLAY",
         {"--explore"},
         "",
         "stencil-demo: no X display is set (DISPLAY is empty), so it has no window to draw "
         "in.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> command = {"/usr/bin/env"};
        if (c.display.empty()) {
            command.emplace_back("-u");
            command.emplace_back("DISPLAY");
        }
        command.emplace_back(STENCIL_DEMO_PATH);
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        DemoProcess demo({}, c.display, {}, command);
        const int status = demo.waitForExit(20.0);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(demo.standardError(), c.firstLine + howToRun);
        EXPECT_EQ(demo.standardOutput(), "");
        // The same without --explore: the toolkit's own failure alone.
        command.erase(std::find(command.begin(), command.end(), "--explore"));
        DemoProcess plain({}, c.display, {}, command);
        EXPECT_EQ(plain.waitForExit(20.0), 1);
        EXPECT_EQ(plain.standardError().find("stencil-demo: "), std::string::npos)
            << plain.standardError();
        EXPECT_NE(plain.standardError(), "");
        EXPECT_EQ(plain.standardOutput(), "");
    }
}

}  // namespace
