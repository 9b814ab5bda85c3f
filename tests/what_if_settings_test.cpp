#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "frame_steps.h"
#include "scene/scene.h"
#include "support/readback.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "texts.h"

// What if, second step: each pass's reference and mask and the mask pass's
// operation, reference, write mask and passes, by their keys and from an
// address: what each press prints, what the title, the caption and the
// address say, the listing of the calls the mask was written with, and `r`.
// The values each call writes and keeps are written out here by hand from
// GL's rules, not from the explorer's model.

namespace {

// A key, the calls its presses print one after another from the program's
// state (the last the program's own), and the program's call, which each
// press names beside its own while they differ ("" where the program makes
// no such call).
struct SettingsKeyCalls {
    unsigned char key;
    std::vector<std::string> calls;
    const char* programs;
};

const SettingsKeyCalls settingsKeyCalls[] = {
    {'f',
     {"glStencilFunc(GL_NOTEQUAL, 2, 1);", "glStencilFunc(GL_NOTEQUAL, 3, 1);",
      "glStencilFunc(GL_NOTEQUAL, 0, 1);", "glStencilFunc(GL_NOTEQUAL, 1, 1);"},
     "glStencilFunc(GL_NOTEQUAL, 1, 1);"},
    {'g',
     {"glStencilFunc(GL_NOTEQUAL, 1, 2);", "glStencilFunc(GL_NOTEQUAL, 1, 3);",
      "glStencilFunc(GL_NOTEQUAL, 1, 255);", "glStencilFunc(GL_NOTEQUAL, 1, 0);",
      "glStencilFunc(GL_NOTEQUAL, 1, 1);"},
     "glStencilFunc(GL_NOTEQUAL, 1, 1);"},
    {'b',
     {"glStencilFunc(GL_EQUAL, 2, 1);", "glStencilFunc(GL_EQUAL, 3, 1);",
      "glStencilFunc(GL_EQUAL, 0, 1);", "glStencilFunc(GL_EQUAL, 1, 1);"},
     "glStencilFunc(GL_EQUAL, 1, 1);"},
    {'h',
     {"glStencilFunc(GL_EQUAL, 1, 2);", "glStencilFunc(GL_EQUAL, 1, 3);",
      "glStencilFunc(GL_EQUAL, 1, 255);", "glStencilFunc(GL_EQUAL, 1, 0);",
      "glStencilFunc(GL_EQUAL, 1, 1);"},
     "glStencilFunc(GL_EQUAL, 1, 1);"},
    {'o',
     {"glStencilOp(GL_INCR, GL_INCR, GL_INCR);", "glStencilOp(GL_DECR, GL_DECR, GL_DECR);",
      "glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);", "glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);",
      "glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);",
      "glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);"},
     "glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);"},
    {'i',
     {"glStencilFunc(GL_ALWAYS, 2, 1);", "glStencilFunc(GL_ALWAYS, 3, 1);",
      "glStencilFunc(GL_ALWAYS, 0, 1);", "glStencilFunc(GL_ALWAYS, 1, 1);"},
     "glStencilFunc(GL_ALWAYS, 1, 1);"},
    {'w',
     {"glStencilMask(1);", "glStencilMask(2);", "glStencilMask(3);", "glStencilMask(0);",
      "no glStencilMask call"},
     ""},
    {'x',
     {"for (int pass = 0; pass < 2; ++pass) { drawMaskCells(); }",
      "for (int pass = 0; pass < 3; ++pass) { drawMaskCells(); }", "drawMaskCells();"},
     "drawMaskCells();"},
};

class WhatIfSettings : public FreshExplorer<::testing::Test> {};

// Each press prints one line: the pass it changes, the call it now makes,
// the program's beside it while they differ, and that it is the program's
// own once it is; round again, the state is the program's. The write mask
// is set after the clear and back to 255 once the cells are drawn, calls
// the program does not make.
TEST_F(WhatIfSettings, EachPressPrintsTheCallItChangesAndComesRoundToTheProgramsOwn)
{
    for (const SettingsKeyCalls& key : settingsKeyCalls) {
        for (std::size_t press = 0; press < key.calls.size(); ++press) {
            const std::string printed = printedBy(key.key);
            SCOPED_TRACE(std::string(1, static_cast<char>(key.key)) + " press " +
                         std::to_string(press + 1) + ": " + printed);
            const bool last = press + 1 == key.calls.size();
            EXPECT_EQ(occurrences(printed, "\n"), 1U);
            EXPECT_NE(printed.find(key.key == 'f' || key.key == 'g'   ? "cube pass"
                                   : key.key == 'b' || key.key == 'h' ? "square pass"
                                                                      : "mask pass"),
                      std::string::npos);
            const std::size_t at = printed.find(key.calls[press]);
            ASSERT_NE(at, std::string::npos);
            EXPECT_NE(printed.find("program's", at), std::string::npos);
            if (last) {
                EXPECT_NE(printed.find("(the program's own)"), std::string::npos);
            } else if (*key.programs != '\0') {
                EXPECT_NE(printed.find(key.programs, at + key.calls[press].size()),
                          std::string::npos);
            } else {
                EXPECT_NE(printed.find("glStencilMask(255);", at), std::string::npos);
            }
        }
        EXPECT_EQ(explorer, ExplorerState{}) << key.key;
    }
}

// The stencil buffer's cells as the mask pass's keys leave them, worked out
// by hand: the operation applied on each pass from the clear's 0, through
// the write mask (the bits outside it keep what they held).
struct SettingsMaskCase {
    const char* keys;
    int cells;
};
const SettingsMaskCase settingsMaskCases[] = {
    {"", 1},      {"i", 2},  // replace with 2
    {"ox", 2},               // incr twice
    {"oxx", 3},              // incr three times
    {"oxw", 0},              // incr twice through the write mask 1: 1, then 2's lowest bit
    {"iiw", 1},              // replace with 3 through the write mask 1
    {"ooo", 255},            // invert 0
    {"ooox", 0},             // invert it back
    {"wwww", 0},             // nothing written through the write mask 0
};

// Each key's mask in the stencil buffer, read back at every cell and between
// them; the clear, a click and `e` still write every bit, and a change of
// the mask pass forgets the clicks.
TEST_F(WhatIfSettings, TheMaskPassesKeysWriteWhatGlSays)
{
    for (const SettingsMaskCase& c : settingsMaskCases) {
        SCOPED_TRACE(c.keys);
        resetExplorer();
        type(c.keys);
        exploreFrame();
        const std::vector<unsigned char> stencil = readStencil(500, 500);
        int wrong = 0;
        for (int y = 25; y < 500; y += 50) {
            for (int x = 25; x < 500; x += 50) {
                const int cell = expectedMask(x, y, 500, 500) == 1 ? c.cells : 0;
                wrong += stencil[static_cast<std::size_t>(y) * 500 + x] == cell ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
        // A click between the cells flips its lowest bit alone, 0 to 1.
        pointerPressed(175, 25);
        pointerReleased();
        exploreFrame();
        EXPECT_EQ(readStencil(500, 500)[static_cast<std::size_t>(475) * 500 + 175], 1);
        // A change of the mask pass writes the mask afresh, as a resize
        // does: the flip is gone.
        tap('o');
        exploreFrame();
        EXPECT_EQ(readStencil(500, 500)[static_cast<std::size_t>(475) * 500 + 175], 0);
        EXPECT_FALSE(explorer.maskEdited);
    }
}

// A line of the mask's function as the build cut it, by its code.
int settingsMaskLine(const std::string& code)
{
    const SourceFunction& mask = sourceFunctions[maskFunction];
    const std::string text = mask.text;
    int number = mask.firstLine;
    for (std::size_t at = 0; at < text.size(); ++number) {
        const std::size_t end = text.find('\n', at);
        if (text.substr(at, end - at).find(code) != std::string::npos) {
            return number;
        }
        at = end + 1;
    }
    return 0;
}

// The whole frame's listing shows buildStencilMask, numbered as in its
// file, with the calls the mask was last written with in place: the
// operation and the cells drawn twice instead of the program's lines, the
// write mask after the operation and back once the cells are drawn; the
// pass's changed call in its line; `r` gives back the program's own.
TEST_F(WhatIfSettings, TheListingShowsTheMaskPassesCallsInPlace)
{
    exploreFrame();
    EXPECT_EQ(stepListing(0).find("buildStencilMask"), std::string::npos);
    type("oxwf");
    exploreFrame();
    const std::string listing = stepListing(0);
    SCOPED_TRACE(listing);
    const std::size_t mask = listing.find("The mask, as the explorer's calls last wrote it:\n"
                                          "scene/mask.cpp, lines ");
    ASSERT_NE(mask, std::string::npos);
    EXPECT_NE(listing.find("(buildStencilMask):\n", mask), std::string::npos);
    const auto numbered = [](int line) {
        const std::string number = std::to_string(line);
        return std::string(4 - number.size(), ' ') + number + "      ";
    };
    const std::string op =
        "*" + numbered(settingsMaskLine("glStencilOp(")) +
        "glStencilOp(GL_INCR, GL_INCR, GL_INCR); // the program's: "
        "glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);\n"
        "    +      glStencilMask(1); // the explorer's own: the program makes no such call\n";
    EXPECT_NE(listing.find(op, mask), std::string::npos);
    const std::string cells =
        "*" + numbered(settingsMaskLine("drawMaskCells();")) +
        "for (int pass = 0; pass < 2; ++pass) { drawMaskCells(); } // the program's: "
        "drawMaskCells();\n"
        "    +      glStencilMask(255); // the explorer's own: the program makes no such call\n";
    EXPECT_NE(listing.find(cells, mask), std::string::npos);
    EXPECT_NE(listing.find(" " + numbered(settingsMaskLine("glStencilFunc(")) +
                               "glStencilFunc(GL_ALWAYS, 1, 1);\n",
                           mask),
              std::string::npos);
    EXPECT_NE(listing.find("glStencilFunc(GL_NOTEQUAL, 2, 1); // the program's: "
                           "glStencilFunc(GL_NOTEQUAL, 1, 1);"),
              std::string::npos);
    EXPECT_LT(listing.find("(drawCubes):"), mask);

    tap('r');
    exploreFrame();
    EXPECT_EQ(stepListing(0), "The whole frame, every call the program's own.\n\n");
}

// `r` after every setting, a flipped cell and the clearing: the program's
// state, a line for each pass and one for the mask, and the program's mask
// in the buffer.
TEST_F(WhatIfSettings, RGivesBackTheProgramsOwnEverything)
{
    type("fgbhoiwxcv");
    pointerPressed(175, 25);
    pointerReleased();
    exploreFrame();
    tap('e');
    exploreFrame();
    const std::string printed = printedBy('r');
    SCOPED_TRACE(printed);
    EXPECT_EQ(occurrences(printed, "\n"), 4U);
    EXPECT_EQ(occurrences(printed, "buildStencilMask"), 1U);
    EXPECT_NE(printed.find("glStencilFunc(GL_NOTEQUAL, 1, 1);"), std::string::npos);
    EXPECT_NE(printed.find("glStencilFunc(GL_EQUAL, 1, 1);"), std::string::npos);
    EXPECT_EQ(explorer, ExplorerState{});
    exploreFrame();
    const std::vector<unsigned char> stencil = readStencil(500, 500);
    int wrong = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            wrong += stencil[static_cast<std::size_t>(y) * 500 + x] == expectedMask(x, y, 500, 500)
                         ? 0
                         : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(maskCalls().empty());
    EXPECT_EQ(explorerTitle(), windowTitle);
}

// Every value of every setting opens from its address word, and the state
// gives the word back (none for the program's own).
TEST_F(WhatIfSettings, EveryValueOpensFromItsAddressWord)
{
    struct Word {
        const char* name;
        std::vector<std::string> values;
        const char* programs;
    };
    const Word words[] = {
        {"cuberef", {"0", "1", "2", "3"}, "1"},
        {"cubemask", {"0", "1", "2", "3", "255"}, "1"},
        {"squareref", {"0", "1", "2", "3"}, "1"},
        {"squaremask", {"0", "1", "2", "3", "255"}, "1"},
        {"maskop", {"keep", "zero", "replace", "incr", "decr", "invert"}, "replace"},
        {"maskref", {"0", "1", "2", "3"}, "1"},
        {"maskwritemask", {"0", "1", "2", "3", "255"}, "255"},
        {"maskpasses", {"1", "2", "3"}, "1"},
    };
    for (const Word& word : words) {
        for (const std::string& value : word.values) {
            const std::string asked = std::string(word.name) + "=" + value;
            SCOPED_TRACE(asked);
            resetExplorer();
            applyAddress("?explore&" + asked);
            EXPECT_EQ(joined(explorerAddress()), value == word.programs ? "" : asked);
            EXPECT_NE(explorer == ExplorerState{}, value != word.programs);
        }
    }
    // Together, in the address's order.
    resetExplorer();
    const std::string all = "cuberef=0&cubemask=3&squareref=2&squaremask=255&maskop=incr&"
                            "maskref=3&maskwritemask=2&maskpasses=3";
    applyAddress("?maskpasses=3&maskwritemask=2&maskref=3&maskop=incr&squaremask=255&"
                 "squareref=2&cubemask=3&cuberef=0");
    EXPECT_EQ(joined(explorerAddress()), all);
    EXPECT_EQ(explorer.cubeRef, 0);
    EXPECT_EQ(explorer.squareMask, 255);
    EXPECT_EQ(explorer.maskOp, StencilOp::incr);
    EXPECT_EQ(explorer.maskPasses, 3);
}

// A value no row has is warned of once, on one line that names the word,
// the value and what it takes, and the setting is the program's.
TEST_F(WhatIfSettings, ABadValueIsWarnedOfOnceAndGivesTheProgramsOwn)
{
    struct Bad {
        const char* set;  // the setting first made another
        const char* bad;
        const char* names;
    };
    const Bad bads[] = {
        {"cuberef=2", "cuberef=4", "0, 1, 2 or 3"},
        {"cubemask=3", "cubemask=256", "0, 1, 2, 3 or 255"},
        {"squareref=0", "squareref=01", "0, 1, 2 or 3"},
        {"squaremask=0", "squaremask=", "0, 1, 2, 3 or 255"},
        {"maskop=zero", "maskop=INCR", "keep, zero, replace, incr, decr or invert"},
        {"maskref=3", "maskref=-1", "0, 1, 2 or 3"},
        {"maskwritemask=1", "maskwritemask=0xff", "255, 1, 2, 3 or 0"},
        {"maskpasses=3", "maskpasses=4", "1, 2 or 3"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.bad);
        resetExplorer();
        applyAddress(std::string("?") + bad.set);
        ASSERT_NE(explorer, ExplorerState{});
        ::testing::internal::CaptureStderr();
        applyAddress(std::string("?explore&") + bad.bad + "&" + bad.bad);
        const std::string warned = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(explorer, ExplorerState{});
        EXPECT_EQ(occurrences(warned, "\n"), 1U) << warned;
        const std::string bare = bad.bad;
        const std::size_t equals = bare.find('=');
        EXPECT_NE(warned.find("\"" + bare.substr(equals + 1) + "\" of \"" + bare.substr(0, equals) +
                              "\""),
                  std::string::npos)
            << warned;
        EXPECT_NE(warned.find(bad.names), std::string::npos) << warned;
    }
}

struct SettingsCaption {
    std::string keys;
    const char* title;  // the title's words ("": the program's title)
    const char* caption;
    const char* address;
};

class WhatIfSettingsSaid : public FreshExplorer<::testing::TestWithParam<SettingsCaption>> {};

// The title names a setting where it changes the picture; the caption says
// each setting that is not the program's after its pass, and where each pass
// draws with the values the settings leave; the address holds them.
TEST_P(WhatIfSettingsSaid, TheTitleTheCaptionAndTheAddressSayTheSettings)
{
    const SettingsCaption& c = GetParam();
    type(c.keys);
    exploreFrame();
    EXPECT_EQ(explorerTitle(), *c.title == '\0' ? std::string(windowTitle)
                                                : std::string(windowTitle) + " [" + c.title + "]");
    EXPECT_EQ(explorerCaption(), c.caption);
    EXPECT_EQ(joined(explorerAddress()), c.address);
}

// Where each pass draws, by hand: the cube pass keeps (1 & mask) != (value &
// mask), the square pass (1 & mask) == (value & mask), unless changed.
INSTANTIATE_TEST_SUITE_P(
    Keys, WhatIfSettingsSaid,
    ::testing::Values(
        // 2 & 1 is 0: the cube pass keeps the cells.
        SettingsCaption{"f", "cube ref 2",
                        "Both passes. The cube pass draws in the cells only (GL_NOTEQUAL). The "
                        "cube pass compares with the reference 2. The square pass draws in the "
                        "cells only (GL_EQUAL).",
                        "cuberef=2"},
        // 3 & 1 is 1: the same picture as the program's.
        SettingsCaption{"ff", "",
                        "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                        "The cube pass compares with the reference 3. The square pass draws in "
                        "the cells only (GL_EQUAL).",
                        "cuberef=3"},
        // Under the mask 2 both values are 0, as the reference is.
        SettingsCaption{"g", "cube mask 2",
                        "Both passes. The cube pass draws nothing (GL_NOTEQUAL). The cube pass "
                        "compares under the mask 2. The square pass draws in the cells only "
                        "(GL_EQUAL).",
                        "cubemask=2"},
        SettingsCaption{"bbb", "square ref 0",
                        "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                        "The square pass draws outside the cells only (GL_EQUAL). The square "
                        "pass compares with the reference 0.",
                        "squareref=0"},
        // Cells of 2: under the mask 1 they are 0, as outside.
        SettingsCaption{"i", "mask ref 2",
                        "Both passes. The cube pass draws the whole cubes (GL_NOTEQUAL). The "
                        "square pass draws nothing (GL_EQUAL). The mask pass writes the "
                        "reference 2.",
                        "maskref=2"},
        SettingsCaption{"ig", "cube mask 2, mask ref 2",
                        "Both passes. The cube pass draws in the cells only (GL_NOTEQUAL). The "
                        "cube pass compares under the mask 2. The square pass draws nothing "
                        "(GL_EQUAL). The mask pass writes the reference 2.",
                        "cubemask=2&maskref=2"},
        // GL_INCR once writes 1, as the program does.
        SettingsCaption{"o", "",
                        "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                        "The square pass draws in the cells only (GL_EQUAL). The mask pass "
                        "writes its cells with GL_INCR on every outcome.",
                        "maskop=incr"},
        SettingsCaption{"ox", "mask GL_INCR, mask drawn 2 times",
                        "Both passes. The cube pass draws the whole cubes (GL_NOTEQUAL). The "
                        "square pass draws nothing (GL_EQUAL). The mask pass writes its cells "
                        "with GL_INCR on every outcome. The mask pass draws its cells 2 times.",
                        "maskop=incr&maskpasses=2"},
        // Three times makes 3, whose lowest bit is the program's 1.
        SettingsCaption{"oxx", "",
                        "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                        "The square pass draws in the cells only (GL_EQUAL). The mask pass "
                        "writes its cells with GL_INCR on every outcome. The mask pass draws its "
                        "cells 3 times.",
                        "maskop=incr&maskpasses=3"},
        SettingsCaption{"wwww", "write mask 0",
                        "Both passes. The cube pass draws the whole cubes (GL_NOTEQUAL). The "
                        "square pass draws nothing (GL_EQUAL). The mask pass writes its cells "
                        "through the write mask 0.",
                        "maskwritemask=0"},
        // Cleared every frame: 2 & 1 is the 0 everywhere.
        SettingsCaption{"ef", "cube ref 2, stencil cleared",
                        "Both passes. The cube pass draws nothing (GL_NOTEQUAL). The cube pass "
                        "compares with the reference 2. The square pass draws nothing "
                        "(GL_EQUAL). The stencil buffer is cleared every frame.",
                        "cuberef=2&erase"},
        SettingsCaption{"tf", "test off",
                        "Both passes. The cube pass draws the whole cubes (test off). The square "
                        "pass draws the whole diamond (test off).",
                        "cuberef=2&notest"},
        SettingsCaption{"1f", "cube pass alone, cube ref 2",
                        "The cube pass alone. The cube pass draws in the cells only "
                        "(GL_NOTEQUAL). The cube pass compares with the reference 2.",
                        "view=cubes&cuberef=2"},
        SettingsCaption{"2f", "square pass alone",
                        "The square pass alone. The square pass draws in the cells only "
                        "(GL_EQUAL).",
                        "view=square&cuberef=2"},
        // The stencil view shows the values themselves.
        SettingsCaption{"soxr", "stencil buffer", "The stencil buffer, 1 white and 0 black.",
                        "view=stencil"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The stencil view names a mask pass that leaves other values, though the
// view is the stencil view all the same; one that leaves the same, not:
// GL_DECR twice from 0 leaves 0, and once does too.
TEST_F(WhatIfSettings, TheStencilViewNamesAMaskPassThatLeavesOtherValues)
{
    type("sxoo");
    exploreFrame();
    EXPECT_EQ(explorerTitle(), std::string(windowTitle) + " [stencil buffer, mask GL_DECR]");
    EXPECT_EQ(joined(explorerAddress()), "view=stencil&maskop=decr&maskpasses=2");
}

}  // namespace
