// The release files in dist/ (scripts/release), judged as a learner would
// meet them: the Debian package checked by Debian's tools, unpacked into a
// throwaway root and its program started; the Windows zip unpacked and its
// .exe started under Wine from there; the web zip unpacked and served from a
// sub-path to Chromium; the sums; and the first of two runs beside the
// second, byte for byte. The release stage's fixture
// (tests/gate_setup.sh release) makes the two runs first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/x11_property.h"
#include "tests/demo_process.h"
#include "tests/expected_title.h"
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
// The one folder each zip holds.
const std::string windowsFolder = "stencil-demo-" + version + "-windows-x64";
const std::string webFolder = "stencil-demo-" + version + "-web";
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

// The program's start picture and its title in both forms, byte for byte,
// from a process the command starts; status 0 on Escape, nothing on standard
// output. `windowClass`, when given, is the class half of WM_CLASS that the
// window must have.
void expectTheStartPicture(const std::vector<std::string>& command,
                           const std::string& windowClass = "")
{
    DemoProcess demo({}, "", {}, command);
    const std::string window = demo.waitForWindow();
    ASSERT_FALSE(window.empty()) << demo.standardError();
    const unsigned long id = std::stoul(window);
    EXPECT_EQ(windowProperty(id, "_NET_WM_NAME").bytes, utf8Title);
    EXPECT_EQ(windowProperty(id, "WM_NAME").bytes, latin1Title);
    if (!windowClass.empty()) {
        const std::string classes = windowProperty(id, "WM_CLASS").bytes;
        EXPECT_EQ(classes.substr(classes.find('\0') + 1), windowClass + std::string(1, '\0'));
    }
    const Picture picture = waitForPicture(window, 500, 500, 0.0F, 0.0F);
    for (const std::string& fault : startPictureFaults(picture)) {
        ADD_FAILURE() << fault;
    }
    sendKeys(window, "Escape");
    EXPECT_EQ(demo.waitForExit(20.0), 0);
    EXPECT_EQ(demo.standardOutput(), "");
}

std::string iconPath(const std::string& root, int size)
{
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    return root + "/usr/share/icons/hicolor/" + square + "/apps/stencil-demo.png";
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
        "./usr/share/man/pt_BR/man6/stencil-demo.6.gz",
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

    // Each icon is the size its folder names, with an alpha channel.
    const std::string& root = unpackedDeb();
    for (const int size : iconSizes) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(run("identify -format '%wx%h %[channels]' " + shellWord(iconPath(root, size))),
                  square + " srgba");
    }
    // The changelog and the metainfo tell what this version is: the
    // explorer, the page, the platforms.
    const std::string changelog =
        run("zcat " + shellWord(root + "/usr/share/doc/stencil-demo/changelog.gz"));
    const std::string metainfo =
        run("cat " + shellWord(root + "/usr/share/metainfo/org.example.stencil_demo.metainfo.xml"));
    EXPECT_NE(changelog.find("stencil-demo (" + version + ")"), std::string::npos);
    for (const char* part : {"--explore", "Look inside", "Linux", "Windows", "page"}) {
        EXPECT_NE(changelog.find(part), std::string::npos) << "changelog: " << part;
        EXPECT_NE(metainfo.find(part), std::string::npos) << "metainfo: " << part;
    }
}

// Every icon on a rounded square whose corners are clear, so that it sits on
// any panel; at the small sizes, where the whole frame would be a smudge, a
// close-up made for them shows the program at a glance: the diamond's
// green, a cube's brown and the yellow each cover a good part of it.
TEST(ReleaseDeb, IconsHaveClearCornersAndTheSmallOnesShowTheThreeColours)
{
    const std::string& root = unpackedDeb();
    for (const int size : iconSizes) {
        const std::string rgba = run("convert " + shellWord(iconPath(root, size)) + " rgba:-");
        ASSERT_EQ(rgba.size(), 4U * static_cast<std::size_t>(size * size)) << size;
        const auto alphaAt = [&](int x, int y) {
            return static_cast<unsigned char>(
                rgba[4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                          static_cast<std::size_t>(x)) +
                     3]);
        };
        for (const int y : {0, size - 1}) {
            for (const int x : {0, size - 1}) {
                EXPECT_EQ(alphaAt(x, y), 0) << size << " px, corner (" << x << ", " << y << ")";
            }
        }
        if (size > 32) {
            continue;
        }
        // Opaque pixels of each colour, averaging blurs the edges between them.
        int green = 0;
        int brown = 0;
        int yellow = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int r = static_cast<unsigned char>(rgba[i]);
            const int g = static_cast<unsigned char>(rgba[i + 1]);
            const int b = static_cast<unsigned char>(rgba[i + 2]);
            if (static_cast<unsigned char>(rgba[i + 3]) != 255 || b > 60) {
                continue;
            }
            green += g >= 160 && r <= 80 ? 1 : 0;
            yellow += r >= 200 && g >= 200 ? 1 : 0;
            brown += r >= 70 && r <= 230 && g >= 20 && 4 * g <= 3 * r ? 1 : 0;
        }
        const double pixels = size * size;
        EXPECT_GE(green / pixels, 0.08) << size << " px: the diamond's green";
        EXPECT_GE(brown / pixels, 0.08) << size << " px: a cube's brown";
        EXPECT_GE(yellow / pixels, 0.08) << size << " px: the yellow";
    }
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

// The manual page in each language, as man shows it: Brazilian Portuguese's
// made from the Portuguese --help, its sections under help2man's Portuguese
// names.
struct ManualPage {
    const char* path;
    std::vector<const char*> says;
};

void PrintTo(const ManualPage& page, std::ostream* out)
{
    *out << page.path;
}

class ReleaseManualPage : public ::testing::TestWithParam<ManualPage> {};

TEST_P(ReleaseManualPage, Renders)
{
    const std::string page = unpackedDeb() + GetParam().path;
    int status = -1;
    const std::string errors =
        run("MANWIDTH=80 man --warnings -l " + shellWord(page) + " 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
    const std::string text =
        run("MANWIDTH=80 man -l " + shellWord(page) + " 2>/dev/null | col -b | tr -s ' \\t' ' '");
    for (const char* part : GetParam().says) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReleaseManualPage,
    ::testing::Values(
        ManualPage{"/usr/share/man/man6/stencil-demo.6.gz",
                   {"STENCIL-DEMO(6)",
                    "stencil-demo - a demonstration of masking with the stencil buffer",
                    "--explore", "-display NAME", "Escape",
                    "Copyright (c) 2026 the stencil-demo authors"}},
        ManualPage{"/usr/share/man/pt_BR/man6/stencil-demo.6.gz",
                   {"STENCIL-DEMO(6)", "NOME", "stencil-demo - uma demonstração de mascaramento",
                    "SINOPSE", "OPÇÕES", "--explore", "-display NOME", "buffer de estêncil", "Esc",
                    "Copyright (c) 2026 os autores do stencil-demo"}}));

// The installed desktop entry's [Desktop Entry] group, key by key.
std::map<std::string, std::string> desktopEntry()
{
    std::map<std::string, std::string> entry;
    std::ifstream file(unpackedDeb() + "/usr/share/applications/stencil-demo.desktop");
    std::string line;
    bool inGroup = false;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
        } else if (inGroup && line.find('=') != std::string::npos && line[0] != '#') {
            entry[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
    }
    return entry;
}

// Each translated key of the desktop entry, its action's name included, and
// each text of the metainfo, in every language of the package (those its
// <languages> list names): there and not the English.
TEST(ReleaseDeb, DesktopEntryAndMetainfoSpeakEachLanguage)
{
    const std::string& root = unpackedDeb();
    const std::string metainfo =
        run("cat " + shellWord(root + "/usr/share/metainfo/org.example.stencil_demo.metainfo.xml"));
    const std::string desktop =
        run("cat " + shellWord(root + "/usr/share/applications/stencil-demo.desktop"));
    const std::string languages = metainfo.substr(
        metainfo.find("<languages>"), metainfo.find("</languages>") - metainfo.find("<languages>"));
    ASSERT_NE(languages.find("<lang>en</lang>"), std::string::npos) << languages;
    ASSERT_NE(languages.find("<lang>pt_BR</lang>"), std::string::npos) << languages;
    const std::map<std::string, std::string> entry = desktopEntry();
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        const auto english = entry.find(key);
        const auto translated = entry.find(std::string(key) + "[pt_BR]");
        ASSERT_NE(translated, entry.end()) << key;
        EXPECT_NE(translated->second, "") << key;
        EXPECT_NE(translated->second, english->second) << key;
    }
    const std::string action = desktop.substr(desktop.find("[Desktop Action explore]"));
    EXPECT_NE(action.find("\nName[pt_BR]="), std::string::npos) << action;
    // Every element with text has its Portuguese beside it.
    for (const char* element : {"<name>", "<summary>", "<p>", "<developer_name>"}) {
        std::size_t english = 0;
        std::size_t portuguese = 0;
        const std::string tag = std::string(element).substr(0, std::strlen(element) - 1);
        for (std::size_t at = metainfo.find(element); at != std::string::npos;
             at = metainfo.find(element, at + 1)) {
            ++english;
        }
        for (std::size_t at = metainfo.find(tag + " xml:lang=\"pt_BR\">"); at != std::string::npos;
             at = metainfo.find(tag + " xml:lang=\"pt_BR\">", at + 1)) {
            ++portuguese;
        }
        EXPECT_GT(english, 0U) << element;
        EXPECT_EQ(portuguese, english) << element;
    }
}

// The desktop entry as a desktop uses it: the program its Exec line names is
// in the package, on the PATH a desktop searches; the icon it names is there
// at the size a desktop falls back to; started by that line, the program
// shows its picture under its title, and its window's class is the one the
// entry gives, by which a desktop ties the window to the entry.
TEST(ReleaseDeb, DesktopEntryStartsTheProgramItInstallsWithTheIconItInstalls)
{
    const std::string& root = unpackedDeb();
    std::map<std::string, std::string> entry = desktopEntry();
    ASSERT_EQ(entry["Type"], "Application");
    // The Exec line without its field codes (%f, %U, ...), word by word.
    std::string exec = entry["Exec"];
    std::vector<std::string> words;
    std::istringstream stream(exec);
    for (std::string word; stream >> word;) {
        if (word.size() != 2 || word[0] != '%') {
            words.push_back(word);
        }
    }
    ASSERT_FALSE(words.empty()) << "no Exec line";
    const std::string program = words[0];
    ASSERT_EQ(program.find('/'), std::string::npos) << "Exec names a path: " << program;
    int status = -1;
    run("test -x " + shellWord(root + "/usr/bin/" + program), &status);
    EXPECT_EQ(status, 0) << program << " is not in the package's /usr/bin";
    if (entry.count("TryExec") != 0) {
        EXPECT_EQ(entry["TryExec"], program);
    }

    const std::string icon = entry["Icon"];
    ASSERT_FALSE(icon.empty()) << "no Icon";
    ASSERT_EQ(icon.find('/'), std::string::npos) << "Icon names a path: " << icon;
    for (const int size : iconSizes) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        std::string path = root;
        path.append("/usr/share/icons/hicolor/").append(square).append("/apps/").append(icon);
        run("test -f " + shellWord(path + ".png"), &status);
        EXPECT_EQ(status, 0) << "no " << square << " icon named " << icon;
    }

    std::string command = "PATH=" + shellWord(root + "/usr/bin") + ":\"$PATH\" exec";
    for (const std::string& word : words) {
        command += " " + shellWord(word);
    }
    expectTheStartPicture({"/bin/sh", "-c", command}, entry["StartupWMClass"]);
}

// The paragraph of a Debian copyright file that starts with `first` (for
// instance "Files: *", or "Files:\n *" where the file puts the patterns on
// the lines after it), as the file has it; empty if none does.
std::string copyrightParagraph(const std::string& file, const std::string& first)
{
    std::ifstream in(file);
    const std::string text =
        "\n\n" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("\n\n" + first + "\n");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = at + 2;
    const std::size_t end = text.find("\n\n", start);
    return end == std::string::npos ? text.substr(start) : text.substr(start, end + 1 - start);
}

// The release's zip unpacked into `into`: the folder it holds, or empty if
// unzip failed.
std::string unpackZip(const TemporaryDirectory& into, const std::string& zip,
                      const std::string& folder)
{
    int status = -1;
    run("cd " + shellWord(into.path) + " && unzip -q " + shellWord(dist + "/" + zip), &status);
    return status == 0 ? into.path + "/" + folder : std::string();
}

std::string withoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The entries of a --help or README text: the left column of its indented
// two-column lines ("  -display NAME   the X display ..."), the words before
// the first run of two spaces.
std::string leftColumn(const std::string& line)
{
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') {
        return "";
    }
    const std::size_t gap = line.find("  ", 2);
    return gap == std::string::npos ? "" : line.substr(2, gap - 2);
}

// What --help offers: its options (the first word of each entry that starts
// with "-") and its keys (the entries of its sections headed "Keys").
struct HelpEntries {
    std::vector<std::string> options;
    std::vector<std::string> keys;
};

HelpEntries helpEntries(const std::string& help)
{
    HelpEntries entries;
    bool keys = false;
    for (const std::string& line : lines(withoutCarriageReturns(help))) {
        if (!line.empty() && line[0] != ' ') {
            keys = line.rfind("Keys", 0) == 0;
        }
        const std::string entry = leftColumn(line);
        if (entry.empty()) {
            continue;
        }
        if (entry[0] == '-') {
            entries.options.push_back(entry.substr(0, entry.find(' ')));
        } else if (keys) {
            entries.keys.push_back(entry);
        }
    }
    return entries;
}

TEST(ReleaseWindowsZip, ExeStartsUnderWineFromTheUnpackedFolder)
{
    TemporaryDirectory unpacked;
    const std::string folder = unpackZip(unpacked, windowsZip, windowsFolder);
    ASSERT_FALSE(folder.empty()) << "unzip failed";
    EXPECT_EQ(lines(run("cd " + shellWord(unpacked.path) + " && find . -type f | LC_ALL=C sort")),
              (std::vector<std::string>{
                  "./stencil-demo-" + version + "-windows-x64/LICENSE.txt",
                  "./stencil-demo-" + version + "-windows-x64/NOTICES.txt",
                  "./stencil-demo-" + version + "-windows-x64/README.txt",
                  "./stencil-demo-" + version + "-windows-x64/stencil-demo-explore.exe",
                  "./stencil-demo-" + version + "-windows-x64/stencil-demo.exe"}));
    EXPECT_NE(run("cat " + shellWord(folder + "/LICENSE.txt")).find("MIT License\r\n"),
              std::string::npos);
    expectTheStartPicture(
        {"/bin/sh", "-c", "cd " + shellWord(folder) + " && exec wine stencil-demo.exe"});
}

// The notices of what the .exe links statically, as the Debian packages'
// copyright files word them: freeglut's, the MinGW-w64 runtime's and
// winpthreads', and GCC's runtime library exception.
TEST(ReleaseWindowsZip, NoticesAreTheCopyrightFilesOfWhatTheExeLinks)
{
    TemporaryDirectory unpacked;
    const std::string folder = unpackZip(unpacked, windowsZip, windowsFolder);
    ASSERT_FALSE(folder.empty()) << "unzip failed";
    const std::string raw = run("cat " + shellWord(folder + "/NOTICES.txt"));
    EXPECT_EQ(lines(raw).size(), static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '\r')))
        << "not every line ends in CR LF";
    const std::string notices = withoutCarriageReturns(raw);
    const std::string freeglut = "/usr/share/doc/libglut-dev/copyright";
    const std::string mingw = "/usr/share/doc/mingw-w64-x86-64-dev/copyright";
    for (const auto& [file, first] : std::vector<std::pair<std::string, std::string>>{
             {freeglut, "Files: *"},
             {mingw, "Files: *"},
             {mingw, "Files: mingw-w64-crt/crt/*"},
             {mingw, "Files: mingw-w64-libraries/winpthreads/*"},
             {mingw, "License: expat"},
             {"/usr/share/doc/gcc-mingw-w64-base/copyright", "GCC RUNTIME LIBRARY EXCEPTION"}}) {
        const std::string paragraph = copyrightParagraph(file, first);
        ASSERT_FALSE(paragraph.empty()) << file << " has no \"" << first << "\"";
        EXPECT_NE(notices.find(paragraph), std::string::npos) << file << ": " << first;
    }
    // Nothing of what it does not link: the packaging's own terms, the tools.
    EXPECT_EQ(notices.find("Files: debian/*"), std::string::npos);
    EXPECT_EQ(notices.find("Files: mingw-w64-tools/"), std::string::npos);
}

// The README offers only what the .exe does: each option it names is one
// that the .exe's --help lists, and it names the keys --help lists, no more
// and no fewer.
TEST(ReleaseWindowsZip, ReadmeNamesTheOptionsAndKeysOfTheExesHelp)
{
    TemporaryDirectory unpacked;
    const std::string folder = unpackZip(unpacked, windowsZip, windowsFolder);
    ASSERT_FALSE(folder.empty()) << "unzip failed";
    int status = -1;
    const HelpEntries help = helpEntries(
        run("cd " + shellWord(folder) + " && wine stencil-demo.exe --help 2>/dev/null", &status));
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(help.options.empty());
    ASSERT_FALSE(help.keys.empty());

    const std::string readme =
        withoutCarriageReturns(run("cat " + shellWord(folder + "/README.txt")));
    std::vector<std::string> keys;
    for (const std::string& line : lines(readme)) {
        const std::string entry = leftColumn(line);
        if (!entry.empty() && entry.find("stencil-demo") == std::string::npos) {
            keys.push_back(entry);
        }
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const std::size_t end =
                word.find_first_not_of("-abcdefghijklmnopqrstuvwxyz", word.find_first_not_of('-'));
            if (end != std::string::npos) {
                word.resize(end);
            }
            if (word.size() > 1 && word[0] == '-' &&
                word.find_first_not_of('-') != std::string::npos) {
                EXPECT_NE(std::find(help.options.begin(), help.options.end(), word),
                          help.options.end())
                    << "README.txt offers " << word << ", which --help does not list:\n"
                    << line;
            }
        }
    }
    std::vector<std::string> helpKeys = help.keys;
    std::sort(keys.begin(), keys.end());
    std::sort(helpKeys.begin(), helpKeys.end());
    EXPECT_EQ(keys, helpKeys);
}

TEST(ReleaseWebZip, PageServedFromASubPathStartsWithItsPicture)
{
    TemporaryDirectory site;
    const std::string course = site.path + "/course/stencil-demo";
    int status = -1;
    run("mkdir -p " + shellWord(course) + " && cd " + shellWord(site.path) + " && unzip -q " +
            shellWord(dist + "/" + webZip) + " && mv " + webFolder + "/* " + shellWord(course) +
            "/",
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

// The page and, beside it, the program's licence and the notices of what
// Emscripten compiled into it, from its Debian package's copyright file: its
// runtime and GLUT and musl, nothing of the rest of Emscripten. The page says
// at its top where they are, and its "Licences" link shows them in the page
// opened from disk, reached by keyboard.
TEST(ReleaseWebZip, PageHoldsAndShowsItsLicenceAndNotices)
{
    TemporaryDirectory unpacked;
    const std::string folder = unpackZip(unpacked, webZip, webFolder);
    ASSERT_FALSE(folder.empty()) << "unzip failed";
    EXPECT_EQ(lines(run("cd " + shellWord(folder) + " && find . -type f | LC_ALL=C sort")),
              (std::vector<std::string>{"./LICENSE.txt", "./NOTICES.txt", "./index.html"}));
    EXPECT_EQ(run("cat " + shellWord(folder + "/LICENSE.txt")),
              run("cat " + shellWord(std::string(STENCIL_SOURCE_DIR) + "/LICENSE")));

    const std::string notices = run("cat " + shellWord(folder + "/NOTICES.txt"));
    const std::string emscripten = "/usr/share/doc/emscripten/copyright";
    // Emscripten's file puts the patterns on the lines after "Files:".
    for (const std::string& first :
         {std::string("Files:\n *"), std::string("Files:\n system/lib/libc/musl/*"),
          std::string("License: Expat")}) {
        const std::string paragraph = copyrightParagraph(emscripten, first);
        ASSERT_FALSE(paragraph.empty()) << first;
        EXPECT_NE(notices.find(paragraph), std::string::npos) << first;
    }
    EXPECT_NE(notices.find("src/library_glut.js"), std::string::npos);
    EXPECT_EQ(notices.find("tests/third_party/bullet"), std::string::npos);
    EXPECT_EQ(notices.find("Files: debian/*"), std::string::npos);

    // The comment at the top of index.html, before its <html>.
    const std::string page = run("cat " + shellWord(folder + "/index.html"));
    const std::string top = page.substr(0, page.find("<html"));
    for (const char* part : {"<!--", "MIT", "\"Licences\"", "LICENSE.txt", "NOTICES.txt"}) {
        EXPECT_NE(top.find(part), std::string::npos) << part << " not in\n" << top;
    }

    int status = -1;
    const std::string log =
        run("node " + shellWord(std::string(STENCIL_SOURCE_DIR) + "/tests/web/licences.mjs") + " " +
                shellWord(folder) + " 2>&1",
            &status);
    EXPECT_EQ(status, 0) << log;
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

// The release stage's fixture keeps the first run's files; the second run, a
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
