#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/x11_property.h"
#include "tests/demo_process.h"
#include "tests/expected_title.h"
#include "tests/running_demo.h"
#include "tests/scene_picture.h"

std::vector<std::string> programUnderTest()
{
    return {"wine", STENCIL_DEMO_PATH};
}

namespace {

// The window's title in both of the forms Wine gives it, once both differ
// from `before` (the key that changes it reaches the program on its own
// time), or as they are after ten seconds.
std::pair<std::string, std::string> titlesAfter(const std::string& window,
                                                const std::pair<std::string, std::string>& before)
{
    const unsigned long id = std::stoul(window);
    std::pair<std::string, std::string> titles;
    for (int i = 0; i < 500; ++i) {
        titles = {windowProperty(id, "WM_NAME").bytes, windowProperty(id, "_NET_WM_NAME").bytes};
        if (titles.first != before.first && titles.second != before.second) {
            break;
        }
        sleepSeconds(0.02);
    }
    return titles;
}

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
    // In a Western locale Wine gives WM_NAME in Latin-1 too.
    EXPECT_EQ(windowProperty(std::stoul(window), "WM_NAME").bytes, latin1Title);
    // Without a window manager Wine leaves room for its own frame, so only
    // the client area's size is the program's.
    const Geometry g = geometry(window);
    EXPECT_EQ(g.width, 500);
    EXPECT_EQ(g.height, 500);
}

// The explorer's titles, whole, in every state its keys lead to: the
// Windows build writes them itself, from Latin-1 to UTF-16.
TEST(UnderWineExplore, TitlesSayWhatIsOnLetterForLetter)
{
    DemoProcess demo({"--explore"});
    const std::string window = demo.waitForWindow();
    ASSERT_FALSE(window.empty()) << demo.standardError();
    std::pair<std::string, std::string> titles = {latin1Title, utf8Title};
    for (const auto& [key, suffix] : std::vector<std::pair<std::string, std::string>>{
             {"s", " [stencil buffer]"},
             {"l", " [stencil buffer, lights]"},
             {"1", " [cube pass alone, lights]"},
             {"space", " [cube pass alone, paused, lights]"},
             // (The pause shows only where the spinning cube does.)
             {"2", " [square pass alone, lights]"},
             {"0", " [paused, lights]"},
             {"space", " [lights]"},
             {"l", ""}}) {
        SCOPED_TRACE(key);
        sendKeys(window, key);
        // Each key changes the title.
        titles = titlesAfter(window, titles);
        EXPECT_EQ(titles.first, latin1Title + suffix);
        EXPECT_EQ(titles.second, utf8Title + suffix);
    }
    sendKeys(window, "Escape");
    EXPECT_EQ(demo.waitForExit(20.0), 0);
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

// --help, --version and a refused option print where they were asked for,
// from a Command Prompt as from a redirection, before any window.
TEST(UnderWineCommandLine, AnswersInTheCommandPromptItWasStartedFrom)
{
    const std::string folder =
        std::string(STENCIL_DEMO_PATH).substr(0, std::string(STENCIL_DEMO_PATH).rfind('/'));
    const std::string prompt = "cd '" + folder + "' && wine cmd /c ";
    int status = -1;
    const std::string help = run(prompt + "'stencil-demo.exe --help' 2>/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(help.rfind("Usage: stencil-demo [--explore]", 0), 0U) << help;
    EXPECT_NE(help.find("\r\n  --explore "), std::string::npos) << help;
    EXPECT_EQ(run(prompt + "'stencil-demo.exe --version' 2>/dev/null"),
              "stencil-demo " STENCIL_VERSION "\r\n");

    const std::string refusal = "stencil-demo: unknown option '--exlpore'\r\n"
                                "Try 'stencil-demo --help'.\r\n";
    EXPECT_EQ(run(prompt + "'stencil-demo.exe --exlpore 2>&1'"), refusal);
    DemoProcess refused({"--exlpore"});
    EXPECT_EQ(refused.waitForExit(30.0), 2);
    EXPECT_EQ(refused.standardError(), refusal);
    EXPECT_EQ(refused.standardOutput(), "");
}

// A Brazilian user's Windows (Wine takes its UI language from LANG) gets the
// help in Portuguese, its letters in UTF-8 through the console; English for
// an English user's.
TEST(UnderWineCommandLine, AnswersInTheUsersPreferredUiLanguage)
{
    const std::string folder =
        std::string(STENCIL_DEMO_PATH).substr(0, std::string(STENCIL_DEMO_PATH).rfind('/'));
    const auto help = [&folder](const std::string& locale) {
        return run("cd '" + folder + "' && env -u LANGUAGE LANG=" + locale + " LC_ALL=" + locale +
                   " wine cmd /c 'stencil-demo.exe --help' 2>/dev/null");
    };
    const std::string portuguese = help("pt_BR.UTF-8");
    EXPECT_EQ(portuguese.rfind("Uso: stencil-demo [--explore]", 0), 0U) << portuguese;
    EXPECT_NE(portuguese.find("\r\nOpções:\r\n"), std::string::npos) << portuguese;
    const std::string english = help("en_US.UTF-8");
    EXPECT_EQ(english.rfind("Usage: stencil-demo [--explore]", 0), 0U) << english;
}

// The folder's double-click way into the explorer: its launcher, from a
// folder it was moved to, starts the program beside it with --explore (the
// explorer's `s` shows the stencil buffer and says so in the title).
TEST(UnderWineLauncher, StartsTheExplorerFromItsOwnFolder)
{
    char folderTemplate[] = "/tmp/stencil-moved folder-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    run("cp '" STENCIL_DEMO_PATH "' '" STENCIL_LAUNCHER_PATH "' '" + folder + "/'");
    DemoProcess launcher(
        {}, "", {}, {"/bin/sh", "-c", "cd '" + folder + "' && exec wine stencil-demo-explore.exe"});
    EXPECT_EQ(launcher.waitForExit(30.0), 0) << launcher.standardError();

    std::string window;
    for (int i = 0; i < 200 && window.empty(); ++i) {
        window =
            run("xdotool search --onlyvisible --name 'STENCIL Buffer' 2>/dev/null | head -n 1");
        if (!window.empty() && window.back() == '\n') {
            window.pop_back();
        }
        if (window.empty()) {
            sleepSeconds(0.1);
        }
    }
    ASSERT_FALSE(window.empty()) << "no window appeared";
    const std::string pid = run("xdotool getwindowpid " + window);
    sendKeys(window, "s");
    std::string title;
    for (int i = 0; i < 100; ++i) {
        title = windowProperty(std::stoul(window), "_NET_WM_NAME").bytes;
        if (title != utf8Title) {
            break;
        }
        sleepSeconds(0.1);
    }
    EXPECT_EQ(title, utf8Title + " [stencil buffer]");
    sendKeys(window, "Escape");
    for (int i = 0; i < 100 && !run("xdotool search --onlyvisible --name 'STENCIL Buffer'").empty();
         ++i) {
        sleepSeconds(0.1);
    }
    EXPECT_EQ(run("xdotool search --onlyvisible --name 'STENCIL Buffer'"), "") << pid;
    run("rm -rf '" + folder + "'");
}

}  // namespace

// The launcher's own arguments go to the program after --explore, quoted as
// they were typed: a word it refuses is refused by name, spaces and all.
TEST(UnderWineLauncher, PassesItsArgumentsOnToTheProgram)
{
    const std::string folder =
        std::string(STENCIL_DEMO_PATH).substr(0, std::string(STENCIL_DEMO_PATH).rfind('/'));
    DemoProcess launcher(
        {}, "", {},
        {"/bin/sh", "-c",
         "cd '" + folder + "' && exec wine stencil-demo-explore.exe '--two words'"});
    EXPECT_EQ(launcher.waitForExit(30.0), 0) << launcher.standardError();
    // The program, started by the launcher, writes to the launcher's own
    // standard error, which it inherits.
    const std::string refusal = "stencil-demo: unknown option '--two words'\r\n"
                                "Try 'stencil-demo --help'.\r\n";
    // A program that did not get the word opens the explorer instead.
    std::string said;
    std::string window;
    for (int i = 0; i < 300 && said.find("--help'.") == std::string::npos && window.empty(); ++i) {
        sleepSeconds(0.1);
        said = launcher.standardError();
        window =
            run("xdotool search --onlyvisible --name 'STENCIL Buffer' 2>/dev/null | head -n 1");
    }
    EXPECT_NE(said.find(refusal), std::string::npos) << said;
    if (!window.empty()) {
        window.pop_back();
        ADD_FAILURE() << "the explorer started without the word";
        sendKeys(window, "Escape");
    }
}
