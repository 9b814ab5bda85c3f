// The release files in dist/ (scripts/release), judged as a learner would
// meet them: the Debian package checked by Debian's tools, unpacked into a
// throwaway root and its program started; the Windows zip unpacked and its
// .exe started under Wine from there; the web zip unpacked and served from a
// sub-path to Chromium; the sums; and the first of two runs beside the
// second, byte for byte. scripts/test-release makes the two runs first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/demo_process.h"
#include "tests/scene_picture.h"

std::vector<std::string> programUnderTest()
{
    return {STENCIL_DEMO_PATH};
}

namespace {

const std::string dist = STENCIL_DIST_DIR;
const std::string version = STENCIL_VERSION;
const std::string deb = "stencil-demo_" + version + "_amd64.deb";
const std::string windowsZip = "stencil-demo-" + version + "-windows-x64.zip";
const std::string webZip = "stencil-demo-" + version + "-web.zip";
const std::vector<int> iconSizes = {16, 24, 32, 48, 64, 128, 256};

std::string shellWord(const std::string& text)
{
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

std::string inFolder(const std::string& folder, const std::string& name)
{
    return std::string(folder).append("/").append(name);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        result.push_back(line);
    }
    return result;
}

// A directory of its own under /tmp, removed with the object.
struct TemporaryDirectory {
    TemporaryDirectory()
    {
        char name[] = "/tmp/stencil-release-XXXXXX";
        path = mkdtemp(name);
    }
    ~TemporaryDirectory() { run("rm -rf " + shellWord(path)); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    std::string path;
};

// The package unpacked as dpkg would install it, once for all its tests.
const std::string& unpackedDeb()
{
    static const TemporaryDirectory root;
    static const bool unpacked = [] {
        int status = -1;
        run("dpkg-deb -x " + shellWord(dist + "/" + deb) + " " + shellWord(root.path), &status);
        return status == 0;
    }();
    EXPECT_TRUE(unpacked) << "dpkg-deb -x failed";
    return root.path;
}

// The program's start picture, from a process the command starts; status 0
// on Escape, nothing on standard output.
void expectTheStartPicture(const std::vector<std::string>& command)
{
    DemoProcess demo({}, "", {}, command);
    const std::string window = demo.waitForWindow();
    ASSERT_FALSE(window.empty()) << demo.standardError();
    const Picture picture = waitForPicture(window, 500, 500, 0.0F, 0.0F);
    for (const std::string& fault : startPictureFaults(picture)) {
        ADD_FAILURE() << fault;
    }
    sendKeys(window, "Escape");
    EXPECT_EQ(demo.waitForExit(20.0), 0);
    EXPECT_EQ(demo.standardOutput(), "");
}

TEST(ReleaseDeb, DebiansCheckersFindNothing)
{
    int status = -1;
    const std::string lintian = run("lintian " + shellWord(dist + "/" + deb) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << lintian;
    for (const std::string& line : lines(lintian)) {
        EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
    }
    const std::string& root = unpackedDeb();
    const std::string desktop =
        run("desktop-file-validate " +
                shellWord(root + "/usr/share/applications/stencil-demo.desktop") + " 2>&1",
            &status);
    EXPECT_EQ(status, 0) << desktop;
    EXPECT_EQ(desktop, "");
    const std::string appstream = run(
        "appstreamcli validate --no-net " +
            shellWord(root + "/usr/share/metainfo/org.example.stencil_demo.metainfo.xml") + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << appstream;
}

// Everything the package installs, and nothing else: the program, its
// desktop entry and metainfo, an icon of each size, the manual page in
// section 6, the copyright and the changelog.
TEST(ReleaseDeb, HoldsTheProgramAndWhatADesktopShowsOfIt)
{
    std::vector<std::string> expected = {
        "./usr/bin/stencil-demo",
        "./usr/share/applications/stencil-demo.desktop",
        "./usr/share/doc/stencil-demo/changelog.gz",
        "./usr/share/doc/stencil-demo/copyright",
        "./usr/share/man/man6/stencil-demo.6.gz",
        "./usr/share/metainfo/org.example.stencil_demo.metainfo.xml",
    };
    for (const int size : iconSizes) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("./usr/share/icons/hicolor/" + square + "/apps/stencil-demo.png");
    }
    std::sort(expected.begin(), expected.end());
    int status = -1;
    const std::string files = run("dpkg-deb --fsys-tarfile " + shellWord(dist + "/" + deb) +
                                      " | tar -t | grep -v '/$' | LC_ALL=C sort",
                                  &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lines(files), expected);

    // Each icon is the size its folder names, and is the program's frame: the
    // yellow background at its corners.
    const std::string& root = unpackedDeb();
    for (const int size : iconSizes) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        std::string icon = root;
        icon.append("/usr/share/icons/hicolor/").append(square).append("/apps/stencil-demo.png");
        EXPECT_EQ(
            run(std::string("identify -format '%wx%h %[pixel:p{0,0}]' ").append(shellWord(icon))),
            square + " srgb(255,255,0)");
    }
    EXPECT_NE(run("zcat " + shellWord(root + "/usr/share/doc/stencil-demo/changelog.gz"))
                  .find("stencil-demo (" + version + ")"),
              std::string::npos);
}

// The dependencies are the ones dpkg-shlibdeps finds for the installed
// program, not a list written by hand.
TEST(ReleaseDeb, DependsOnWhatTheProgramLinks)
{
    const std::string& root = unpackedDeb();
    TemporaryDirectory work;
    run("mkdir -p " + shellWord(work.path + "/debian") + " && printf 'Source: stencil-demo\\n' > " +
        shellWord(work.path + "/debian/control"));
    int status = -1;
    const std::string found = run("cd " + shellWord(work.path) + " && dpkg-shlibdeps -O " +
                                      shellWord(root + "/usr/bin/stencil-demo"),
                                  &status);
    ASSERT_EQ(status, 0) << found;
    const std::string prefix = "shlibs:Depends=";
    ASSERT_EQ(found.rfind(prefix, 0), 0U) << found;
    const std::string depends =
        run("dpkg-deb -f " + shellWord(dist + "/" + deb) + " Depends", &status);
    EXPECT_EQ(depends, found.substr(prefix.size()));
    EXPECT_NE(depends.find("libglut"), std::string::npos) << depends;
}

TEST(ReleaseDeb, ManualPageRenders)
{
    const std::string page = unpackedDeb() + "/usr/share/man/man6/stencil-demo.6.gz";
    int status = -1;
    const std::string errors =
        run("MANWIDTH=80 man --warnings -l " + shellWord(page) + " 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
    const std::string text =
        run("MANWIDTH=80 man -l " + shellWord(page) + " 2>/dev/null | col -b | tr -s ' \\t' ' '");
    for (const char* part :
         {"STENCIL-DEMO(6)", "stencil-demo - a demonstration of masking with the stencil buffer",
          "--explore", "-display NAME", "Escape", "Copyright (c) 2026 the stencil-demo authors"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

TEST(ReleaseDeb, InstalledProgramStartsWithItsPicture)
{
    expectTheStartPicture({unpackedDeb() + "/usr/bin/stencil-demo"});
}

TEST(ReleaseWindowsZip, ExeStartsUnderWineFromTheUnpackedFolder)
{
    TemporaryDirectory unpacked;
    int status = -1;
    run("cd " + shellWord(unpacked.path) + " && unzip -q " + shellWord(dist + "/" + windowsZip),
        &status);
    ASSERT_EQ(status, 0);
    const std::string folder = unpacked.path + "/stencil-demo-" + version + "-windows-x64";
    EXPECT_EQ(
        lines(run("cd " + shellWord(unpacked.path) + " && find . -type f | LC_ALL=C sort")),
        (std::vector<std::string>{"./stencil-demo-" + version + "-windows-x64/LICENSE.txt",
                                  "./stencil-demo-" + version + "-windows-x64/README.txt",
                                  "./stencil-demo-" + version + "-windows-x64/stencil-demo.exe"}));
    EXPECT_NE(run("cat " + shellWord(folder + "/LICENSE.txt")).find("MIT License\r\n"),
              std::string::npos);
    EXPECT_NE(run("cat " + shellWord(folder + "/README.txt")).find("Escape"), std::string::npos);
    expectTheStartPicture(
        {"/bin/sh", "-c", "cd " + shellWord(folder) + " && exec wine stencil-demo.exe"});
}

TEST(ReleaseWebZip, PageServedFromASubPathStartsWithItsPicture)
{
    TemporaryDirectory site;
    const std::string course = site.path + "/course/stencil-demo";
    int status = -1;
    run("mkdir -p " + shellWord(course) + " && cd " + shellWord(site.path) + " && unzip -q " +
            shellWord(dist + "/" + webZip) + " && mv stencil-demo-" + version + "-web/* " +
            shellWord(course) + "/",
        &status);
    ASSERT_EQ(status, 0);
    const std::string picture = site.path + "/start.ppm";
    const std::string log = run(
        "node " + shellWord(std::string(STENCIL_SOURCE_DIR) + "/tests/web/site_start.mjs") + " " +
            shellWord(site.path) + " /course/stencil-demo/ " + shellWord(picture) + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << log;
    for (const std::string& fault : startPictureFaults(readPpmFile(picture))) {
        ADD_FAILURE() << fault;
    }
}

TEST(ReleaseSums, CoverTheThreeFiles)
{
    int status = -1;
    const std::string checked =
        run("cd " + shellWord(dist) + " && sha256sum -c SHA256SUMS 2>&1", &status);
    EXPECT_EQ(status, 0) << checked;
    EXPECT_EQ(lines(checked),
              (std::vector<std::string>{deb + ": OK", windowsZip + ": OK", webZip + ": OK"}));
}

// scripts/test-release keeps the first run's files; the second run, a
// second or more later, must have made the same bytes.
TEST(ReleaseRuns, TwoRunsOfTheSameCommitGiveTheSameFiles)
{
    const std::string first = STENCIL_FIRST_RUN_DIR;
    for (const std::string& file : {deb, windowsZip, webZip, std::string("SHA256SUMS")}) {
        int status = -1;
        const std::string difference =
            run("cmp " + shellWord(inFolder(first, file)) + " " + shellWord(inFolder(dist, file)),
                &status);
        EXPECT_EQ(status, 0) << difference;
    }
}

}  // namespace
