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
        for (const char key : keys) {
            tap(static_cast<unsigned char>(key));
        }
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
    EXPECT_EQ(explorer.cubeTest, static_cast<GLenum>(GL_GEQUAL));
    EXPECT_EQ(explorer.squareTest, static_cast<GLenum>(GL_LEQUAL));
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

// What a key pressed and let go prints on standard output.
std::string whatIfPrinted(unsigned char key)
{
    ::testing::internal::CaptureStdout();
    tap(key);
    return ::testing::internal::GetCapturedStdout();
}

std::size_t whatIfCount(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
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
            const std::string printed = whatIfPrinted(pass.key);
            SCOPED_TRACE(std::string(pass.name) + " pass, press " + std::to_string(press) + ": " +
                         printed);
            EXPECT_EQ(whatIfCount(printed, "\n"), 1U);
            EXPECT_NE(printed.find(pass.name), std::string::npos);
            const std::string call = whatIfCall(whatIfComparisons[now]);
            const std::size_t at = printed.find(call);
            ASSERT_NE(at, std::string::npos);
            EXPECT_NE(printed.find("program's", at + call.size()), std::string::npos);
            if (now == pass.programs) {
                EXPECT_EQ(whatIfCount(printed, "glStencilFunc("), 1U);
            } else {
                EXPECT_EQ(whatIfCount(printed, "glStencilFunc("), 2U);
                EXPECT_NE(printed.find(programs, at + call.size()), std::string::npos);
            }
        }
    }
    tap('c');
    tap('v');
    const std::string printed = whatIfPrinted('r');
    SCOPED_TRACE(printed);
    const std::string cube = whatIfCall(whatIfComparisons[whatIfCubeStart]);
    const std::string square = whatIfCall(whatIfComparisons[whatIfSquareStart]);
    EXPECT_EQ(whatIfCount(printed, "\n"), 2U);
    EXPECT_NE(printed.find("cube"), std::string::npos);
    EXPECT_NE(printed.find("square"), std::string::npos);
    EXPECT_EQ(whatIfCount(printed, cube), 1U);
    EXPECT_EQ(whatIfCount(printed, square), 1U);
    EXPECT_EQ(whatIfCount(printed, "glStencilFunc("), 2U);

    // `e` adds a clear of the stencil buffer after the program's own clear,
    // and pressed again gives back the program's clear alone.
    const std::string programsClear = "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);";
    const std::string added = whatIfPrinted('e');
    const std::size_t clear = added.find(programsClear);
    ASSERT_NE(clear, std::string::npos) << added;
    EXPECT_NE(added.find("glClear(GL_STENCIL_BUFFER_BIT);", clear), std::string::npos) << added;
    EXPECT_NE(added.find("program's"), std::string::npos) << added;
    const std::string back = whatIfPrinted('e');
    EXPECT_EQ(whatIfCount(back, "glClear("), 1U) << back;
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
    for (const char* keys : {"cv", "ccce", "vvvvv", "e"}) {
        SCOPED_TRACE(keys);
        for (const char* k = keys; *k != '\0'; ++k) {
            tap(static_cast<unsigned char>(*k));
        }
        pointerPressed(25, 475);
        pointerReleased();
        exploreFrame();
        tap('r');
        EXPECT_EQ(explorer.cubeTest, programsCubeTest);
        EXPECT_EQ(explorer.squareTest, programsSquareTest);
        EXPECT_FALSE(explorer.erase);
        angle = 30.0F;
        EXPECT_EQ(exploreFrame().rgb, ordinary.rgb);
        EXPECT_EQ(explorerTitle(), std::string(windowTitle) + " [paused]");
    }
}

struct WhatIfCaptionCase {
    const char* keys;
    const char* caption;
    const char* address;
};

class WhatIfCaption : public FreshExplorer<::testing::TestWithParam<WhatIfCaptionCase>> {};

// The caption says which comparison is on, the reference first, where it
// draws over the stencil buffer there is, and which draw the same; the
// address holds the choice.
TEST_P(WhatIfCaption, SaysWhereEachChangedComparisonDraws)
{
    for (const char* key = GetParam().keys; *key != '\0'; ++key) {
        tap(static_cast<unsigned char>(*key));
    }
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
        WhatIfCaptionCase{"cccccccc",
                          "Both passes: the cubes outside the cells (stencil 0), the diamond in "
                          "the cells (stencil 1).",
                          ""},
        WhatIfCaptionCase{"cccccc",
                          "Both passes, the cube pass keeping a pixel where 1 ≤ the stencil value "
                          "(GL_LEQUAL): the cubes in the cells (stencil 1), the diamond in the "
                          "cells (stencil 1); GL_EQUAL draws the same for the cube pass here.",
                          "cubetest=lequal"},
        WhatIfCaptionCase{"ccc",
                          "Both passes, the cube pass keeping no pixel (GL_NEVER): no cubes, the "
                          "diamond in the cells (stencil 1); GL_LESS draws the same for the cube "
                          "pass here.",
                          "cubetest=never"},
        WhatIfCaptionCase{"vvvvv",
                          "Both passes, the square pass keeping every pixel (GL_ALWAYS): the cubes "
                          "outside the cells (stencil 0), the whole diamond; GL_GEQUAL draws the "
                          "same for the square pass here.",
                          "squaretest=always"},
        WhatIfCaptionCase{"vv",
                          "Both passes, the square pass keeping a pixel where 1 > the stencil "
                          "value (GL_GREATER): the cubes outside the cells (stencil 0), the "
                          "diamond outside the cells (stencil 0); GL_NOTEQUAL draws the same for "
                          "the square pass here.",
                          "squaretest=greater"},
        WhatIfCaptionCase{"e",
                          "Both passes, the stencil buffer cleared with every frame (clicks flip "
                          "nothing): the whole cubes, no diamond.",
                          "erase"},
        WhatIfCaptionCase{"ecccccc",
                          "Both passes, the cube pass keeping a pixel where 1 ≤ the stencil value "
                          "(GL_LEQUAL) and the stencil buffer cleared with every frame (clicks "
                          "flip nothing): no cubes, no diamond; GL_NEVER, GL_LESS and GL_EQUAL "
                          "draw the same for the cube pass here.",
                          "cubetest=lequal&erase"},
        WhatIfCaptionCase{"ccccc2vvvvv",
                          "The square pass alone, the square pass keeping every pixel "
                          "(GL_ALWAYS): the whole diamond; GL_GEQUAL draws the same for the "
                          "square pass here.",
                          "view=square&cubetest=equal&squaretest=always"},
        WhatIfCaptionCase{"1v", "The cube pass alone: the cubes outside the cells (stencil 0).",
                          "view=cubes&squaretest=lequal"},
        WhatIfCaptionCase{"sce",
                          "The stencil buffer, the stencil buffer cleared with every frame "
                          "(clicks flip nothing): 0 everywhere, all black.",
                          "view=stencil&cubetest=gequal&erase"},
        WhatIfCaptionCase{"dccccc",
                          "The depth buffer, the cube pass keeping a pixel where 1 = the stencil "
                          "value (GL_EQUAL): nearer lighter: the cubes in the cells only, black "
                          "elsewhere; GL_LEQUAL draws the same for the cube pass here.",
                          "view=depth&cubetest=equal"},
        WhatIfCaptionCase{"tc",
                          "Both passes, the cube pass's GL_GEQUAL unused and the stencil test "
                          "off: the whole cubes, the whole diamond.",
                          "cubetest=gequal&notest"},
        WhatIfCaptionCase{"cver",
                          "Both passes: the cubes outside the cells (stencil 0), the diamond in "
                          "the cells (stencil 1).",
                          ""}),
    [](const auto& info) { return std::string(info.param.keys); });

}  // namespace
