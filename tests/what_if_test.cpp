#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"
#include "support/readback.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "texts.h"

// "What if": each pass's stencil comparison changed with `c` and `v`, and the
// stencil buffer cleared with every frame with `e`, against pictures worked
// out from what each comparison means: with reference 1 and mask 1 a pass
// draws where 1 OP (stencil & 1) holds.

namespace {

// Each comparison in GL's order, and where it lets a pass draw: over the
// cells (the stencil holds 1) and between them (0), read off its meaning.
struct WhatIfComparison {
    GLenum gl;
    const char* name;
    bool overOne;   // 1 OP 1
    bool overZero;  // 1 OP 0
};
const WhatIfComparison whatIfComparisons[] = {
    {GL_NEVER, "never", false, false},    {GL_LESS, "less", false, false},
    {GL_EQUAL, "equal", true, false},     {GL_LEQUAL, "lequal", true, false},
    {GL_GREATER, "greater", false, true}, {GL_NOTEQUAL, "notequal", false, true},
    {GL_GEQUAL, "gequal", true, true},    {GL_ALWAYS, "always", true, true},
};
constexpr int whatIfCubeStart = 5;    // GL_NOTEQUAL, the program's
constexpr int whatIfSquareStart = 2;  // GL_EQUAL

bool whatIfDraws(const WhatIfComparison& test, int stencil)
{
    return stencil == 1 ? test.overOne : test.overZero;
}

bool whatIfSame(Rgb a, Rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool whatIfYellow(Rgb c)
{
    return c.r == 255 && c.g == 255 && c.b == 0;
}

struct WhatIfCase {
    bool squarePass;  // which pass's comparison the case changes
    int comparison;   // into whatIfComparisons
    bool erase;
};

std::string whatIfCaseName(const WhatIfCase& c)
{
    return std::string(c.squarePass ? "square_" : "cube_") + whatIfComparisons[c.comparison].name +
           (c.erase ? "_erase" : "");
}

// The comparison in force after the cube pass, read between the passes of a
// frame drawn by the explorer's own passes.
GLint cubeTestInForce = 0;
void whatIfReadCubeTest()
{
    glGetIntegerv(GL_STENCIL_FUNC, &cubeTestInForce);
}
void whatIfCubePassThenRead()
{
    explorerCubePass();
    whatIfReadCubeTest();
}

class WhatIf : public FreshExplorer<::testing::TestWithParam<WhatIfCase>> {
protected:
    // One frame of the explorer with `keys` typed first and the spin and
    // the diamond where every case has them: both cubes and the diamond over
    // cells and between them.
    static Picture frameAfter(const std::string& keys)
    {
        resetExplorer();
        explorer.paused = true;
        squareX = 5.0F;
        squareY = 3.0F;
        angle = 30.0F;
        type(keys);
        exploreFrame();  // the lights where this diamond leaves them
        return exploreFrame();
    }
};

// The frame with the case's comparison, key by key from the program's: the
// cubes (seen whole, with the stencil test off) where the cube pass's
// comparison holds over the stencil value, the diamond (seen whole) over
// them where the square pass's holds, yellow elsewhere; the stencil buffer
// the mask, or all 0 when `e` clears it; the comparison in force after each
// pass the one chosen, with reference and mask 1.
TEST_P(WhatIf, EachComparisonDrawsWhereItsMeaningSays)
{
    const WhatIfCase c = GetParam();
    const Picture cubes = frameAfter("1t");
    const Picture diamond = frameAfter("2t");
    int cubeTest = whatIfCubeStart;
    int squareTest = whatIfSquareStart;
    std::string keys = c.erase ? "e" : "";
    int& chosen = c.squarePass ? squareTest : cubeTest;
    while (chosen != c.comparison) {
        chosen = (chosen + 1) % 8;
        keys += c.squarePass ? 'v' : 'c';
    }
    const Picture shown = frameAfter(keys);
    ASSERT_EQ(explorer.erase, c.erase);
    const std::vector<unsigned char> stencil = readStencil(500, 500);

    int faults = 0;
    std::string first;
    int cubesOver[2] = {};
    int diamondOver[2] = {};
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const int mask = c.erase ? 0 : expectedMask(x, y, 500, 500);
            const Rgb wholeDiamond = colourAt(diamond, x, y);
            const Rgb wholeCubes = colourAt(cubes, x, y);
            Rgb want{255, 255, 0};
            if (whatIfDraws(whatIfComparisons[squareTest], mask) && !whatIfYellow(wholeDiamond)) {
                want = wholeDiamond;
            } else if (whatIfDraws(whatIfComparisons[cubeTest], mask)) {
                want = wholeCubes;
            }
            const int cell = expectedMask(x, y, 500, 500);
            cubesOver[cell] += whatIfYellow(wholeCubes) ? 0 : 1;
            diamondOver[cell] += whatIfYellow(wholeDiamond) ? 0 : 1;
            const Rgb got = colourAt(shown, x, y);
            const int value = stencil[static_cast<std::size_t>(y) * 500 + x];
            if (!whatIfSame(got, want) || value != mask) {
                if (faults++ == 0) {
                    first = std::to_string(x) + ", " + std::to_string(y) + ": " +
                            std::to_string(got.r) + " " + std::to_string(got.g) + " " +
                            std::to_string(got.b) + ", stencil " + std::to_string(value);
                }
            }
        }
    }
    EXPECT_EQ(faults, 0) << "first at " << first;
    // Both whole pictures reach over cells and between them, so that each
    // comparison's choice of pixels is seen.
    for (const int over : {0, 1}) {
        EXPECT_GT(cubesOver[over], 1000) << over;
        EXPECT_GT(diamondOver[over], 1000) << over;
    }

    // The comparison in force after each pass, from a frame of the
    // explorer's passes.
    renderFrame(clearFrame, setupLighting, whatIfCubePassThenRead, explorerSquarePass);
    GLint squareInForce = 0;
    GLint reference = 0;
    GLint valueMask = 0;
    glGetIntegerv(GL_STENCIL_FUNC, &squareInForce);
    glGetIntegerv(GL_STENCIL_REF, &reference);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &valueMask);
    EXPECT_EQ(cubeTestInForce, static_cast<GLint>(whatIfComparisons[cubeTest].gl));
    EXPECT_EQ(squareInForce, static_cast<GLint>(whatIfComparisons[squareTest].gl));
    EXPECT_EQ(reference, 1);
    EXPECT_EQ(valueMask & 1, 1);
}

std::vector<WhatIfCase> whatIfCases()
{
    std::vector<WhatIfCase> cases;
    for (const bool erase : {false, true}) {
        for (const bool square : {false, true}) {
            for (int i = 0; i < 8; ++i) {
                cases.push_back({square, i, erase});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Comparisons, WhatIf, ::testing::ValuesIn(whatIfCases()),
                         [](const auto& info) { return whatIfCaseName(info.param); });

class WhatIfSwitches : public FreshExplorer<::testing::Test> {};

// `e`: whole cubes on yellow and no diamond, the stencil view all black,
// clicks flip nothing; pressed again, the program's mask is written again.
TEST_F(WhatIfSwitches, ClearingEveryFrameLeavesNoMaskAndClicksFlipNothing)
{
    tap('e');
    tap('s');
    exploreFrame();
    const Picture stencilView = exploreFrame();
    EXPECT_EQ(countPixels(stencilView, [](Rgb c, int, int) { return c.r + c.g + c.b != 0; }), 0);
    pointerPressed(275, 275);
    pointerReleased();
    exploreFrame();
    EXPECT_FALSE(explorer.maskEdited);
    tap('e');
    exploreFrame();
    const std::vector<unsigned char> stencil = readStencil(500, 500);
    int wrong = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const int value = stencil[static_cast<std::size_t>(y) * 500 + x];
            wrong += value == expectedMask(x, y, 500, 500) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(explorerTitle(), std::string(windowTitle) + " [stencil buffer]");
}

// A held `c` or `v` repeats its press; the comparison steps once per press.
TEST_F(WhatIfSwitches, AHeldKeyStepsTheComparisonOnce)
{
    for (int i = 0; i < 7; ++i) {
        exploreKeyboard('c', 0, 0);
        exploreKeyboard('v', 0, 0);
    }
    exploreKeyboardUp('c', 0, 0);
    exploreKeyboardUp('v', 0, 0);
    EXPECT_EQ(explorer.cubeTest, Comparison::gequal);
    EXPECT_EQ(explorer.squareTest, Comparison::lequal);
}

// The call a pass makes with a comparison, as the explorer prints it.
std::string whatIfCall(const WhatIfComparison& test)
{
    std::string name = test.name;
    for (char& letter : name) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    return "glStencilFunc(GL_" + name + ", 1, 1);";
}

// Each press of `c` or `v` prints one line: the pass, the call it now makes,
// then the program's own call while the two differ (and, when they are the
// same, that it is the program's); `r` prints the program's call for each
// pass it gives back.
TEST_F(WhatIfSwitches, EachPressPrintsThePassesCallAndTheProgramsCall)
{
    struct Pass {
        unsigned char key;
        const char* name;
        int programs;
    };
    for (const Pass& pass :
         {Pass{'c', "cube", whatIfCubeStart}, Pass{'v', "square", whatIfSquareStart}}) {
        const std::string programs = whatIfCall(whatIfComparisons[pass.programs]);
        int now = pass.programs;
        for (int press = 1; press <= 8; ++press) {
            now = (now + 1) % 8;
            const std::string printed = printedBy(pass.key);
            SCOPED_TRACE(std::string(pass.name) + " pass, press " + std::to_string(press) + ": " +
                         printed);
            EXPECT_EQ(occurrences(printed, "\n"), 1U);
            EXPECT_NE(printed.find(pass.name), std::string::npos);
            const std::string call = whatIfCall(whatIfComparisons[now]);
            const std::size_t at = printed.find(call);
            ASSERT_NE(at, std::string::npos);
            EXPECT_NE(printed.find("program's", at + call.size()), std::string::npos);
            if (now == pass.programs) {
                EXPECT_EQ(occurrences(printed, "glStencilFunc("), 1U);
            } else {
                EXPECT_EQ(occurrences(printed, "glStencilFunc("), 2U);
                EXPECT_NE(printed.find(programs, at + call.size()), std::string::npos);
            }
        }
    }
    tap('c');
    tap('v');
    const std::string printed = printedBy('r');
    SCOPED_TRACE(printed);
    const std::string cube = whatIfCall(whatIfComparisons[whatIfCubeStart]);
    const std::string square = whatIfCall(whatIfComparisons[whatIfSquareStart]);
    EXPECT_EQ(occurrences(printed, "\n"), 2U);
    EXPECT_NE(printed.find("cube"), std::string::npos);
    EXPECT_NE(printed.find("square"), std::string::npos);
    EXPECT_EQ(occurrences(printed, cube), 1U);
    EXPECT_EQ(occurrences(printed, square), 1U);
    EXPECT_EQ(occurrences(printed, "glStencilFunc("), 2U);

    // `e` adds a clear of the stencil buffer after the program's own clear,
    // and pressed again gives back the program's clear alone.
    const std::string programsClear = "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);";
    const std::string added = printedBy('e');
    const std::size_t clear = added.find(programsClear);
    ASSERT_NE(clear, std::string::npos) << added;
    EXPECT_NE(added.find("glClear(GL_STENCIL_BUFFER_BIT);", clear), std::string::npos) << added;
    EXPECT_NE(added.find("program's"), std::string::npos) << added;
    const std::string back = printedBy('e');
    EXPECT_EQ(occurrences(back, "glClear("), 1U) << back;
    EXPECT_NE(back.find(programsClear), std::string::npos) << back;
}

// `r` gives back both comparisons, stops the clearing and writes the mask;
// the frame is then the ordinary one.
TEST_F(WhatIfSwitches, RGivesBackTheProgramsComparisonsAndMask)
{
    explorer.paused = true;
    angle = 30.0F;
    squareX = 5.0F;
    squareY = 3.0F;
    display();
    angle = 30.0F;
    const Picture ordinary = drawFrame();
    for (const std::string& keys :
         {std::string("cv"), presses('c', 3) + "e", presses('v', 5), std::string("e")}) {
        SCOPED_TRACE(keys);
        type(keys);
        pointerPressed(25, 475);
        pointerReleased();
        exploreFrame();
        tap('r');
        EXPECT_EQ(explorer.cubeTest, ExplorerState{}.cubeTest);
        EXPECT_EQ(explorer.squareTest, ExplorerState{}.squareTest);
        EXPECT_FALSE(explorer.erase);
        angle = 30.0F;
        EXPECT_EQ(exploreFrame().rgb, ordinary.rgb);
        EXPECT_EQ(explorerTitle(), std::string(windowTitle) + " [paused]");
    }
}

struct WhatIfCaptionCase {
    std::string keys;
    const char* caption;
    const char* address;
};

class WhatIfCaption : public FreshExplorer<::testing::TestWithParam<WhatIfCaptionCase>> {};

// The caption says, for each pass the view shows, where its comparison
// draws over the stencil buffer there is, and names the comparison; the
// address holds the choice.
TEST_P(WhatIfCaption, SaysWhereEachComparisonDraws)
{
    type(GetParam().keys);
    EXPECT_EQ(explorerCaption(), GetParam().caption);
    std::string address;
    for (const std::string& word : explorerAddress()) {
        address += (address.empty() ? "" : "&") + word;
    }
    EXPECT_EQ(address, GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WhatIfCaption,
    ::testing::Values(
        WhatIfCaptionCase{presses('c', 8),
                          "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                          "The square pass draws in the cells only (GL_EQUAL).",
                          ""},
        WhatIfCaptionCase{presses('c', 6),
                          "Both passes. The cube pass draws in the cells only (GL_LEQUAL). The "
                          "square pass draws in the cells only (GL_EQUAL).",
                          "cubetest=lequal"},
        WhatIfCaptionCase{presses('c', 3),
                          "Both passes. The cube pass draws nothing (GL_NEVER). The square pass "
                          "draws in the cells only (GL_EQUAL).",
                          "cubetest=never"},
        WhatIfCaptionCase{presses('v', 5),
                          "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                          "The square pass draws the whole diamond (GL_ALWAYS).",
                          "squaretest=always"},
        WhatIfCaptionCase{presses('v', 2),
                          "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                          "The square pass draws outside the cells only (GL_GREATER).",
                          "squaretest=greater"},
        WhatIfCaptionCase{
            "e",
            "Both passes. The cube pass draws the whole cubes (GL_NOTEQUAL). The square pass draws "
            "nothing (GL_EQUAL). The stencil buffer is cleared every frame.",
            "erase"},
        WhatIfCaptionCase{"e" + presses('c', 6),
                          "Both passes. The cube pass draws nothing (GL_LEQUAL). The square pass "
                          "draws nothing (GL_EQUAL). The stencil buffer is cleared every frame.",
                          "cubetest=lequal&erase"},
        WhatIfCaptionCase{
            presses('c', 5) + "2" + presses('v', 5),
            "The square pass alone. The square pass draws the whole diamond (GL_ALWAYS).",
            "view=square&cubetest=equal&squaretest=always"},
        WhatIfCaptionCase{
            "1v", "The cube pass alone. The cube pass draws outside the cells only (GL_NOTEQUAL).",
            "view=cubes&squaretest=lequal"},
        WhatIfCaptionCase{
            "sce",
            "The stencil buffer, 1 white and 0 black. The stencil buffer is cleared every frame.",
            "view=stencil&cubetest=gequal&erase"},
        WhatIfCaptionCase{"d" + presses('c', 5),
                          "The depth buffer, nearer lighter, black where nothing was drawn. The "
                          "cube pass draws in the cells only (GL_EQUAL).",
                          "view=depth&cubetest=equal"},
        WhatIfCaptionCase{"tc",
                          "Both passes. The cube pass draws the whole cubes (test off). The square "
                          "pass draws the whole diamond (test off).",
                          "cubetest=gequal&notest"},
        WhatIfCaptionCase{"cver",
                          "Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). "
                          "The square pass draws in the cells only (GL_EQUAL).",
                          ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
