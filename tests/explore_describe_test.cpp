#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "texts.h"

// The explorer's model: each row's key and address word give its state, an
// address gives back the state it was made from, and the captions a learner
// reads in a few states, whole.

namespace {

std::string joined(const std::vector<std::string>& words)
{
    std::string all;
    for (const std::string& word : words) {
        all += (all.empty() ? "" : "&") + word;
    }
    return all;
}

class ExploreModel : public FreshExplorer<::testing::Test> {};

// Each row's key, pressed in the ordinary state, gives that row; its address
// word, applied, gives the same state; and the state's address is that word.
TEST_F(ExploreModel, EachRowsKeyAndAddressWordGiveIt)
{
    struct Given {
        std::string word;
        std::string keys;
    };
    std::vector<Given> rows;
    for (const ViewRow& row : viewRows()) {
        if (row.view != View::frame) {
            rows.push_back(
                {std::string("view=") + row.id, std::string(1, static_cast<char>(row.key))});
        }
    }
    for (const PassRow& pass : passRows()) {
        std::string keys;
        for (Comparison test = nextComparison(pass.programs); test != pass.programs;
             test = nextComparison(test)) {
            keys += static_cast<char>(pass.key);
            rows.push_back({std::string(pass.id) + "=" + comparisonRow(test).id, keys});
        }
    }
    for (const SwitchRow& row : switchRows()) {
        if (*row.id != '\0') {
            rows.push_back({row.id, std::string(1, static_cast<char>(row.key))});
        }
    }
    for (std::size_t step = 1; step <= frameSteps().size(); ++step) {
        rows.push_back({"step=" + std::to_string(step), presses('.', static_cast<int>(step))});
    }
    for (const Given& row : rows) {
        SCOPED_TRACE(row.word);
        resetExplorer();
        type(row.keys);
        const ExplorerState keyed = explorer;
        EXPECT_EQ(joined(explorerAddress()), row.word);
        resetExplorer();
        applyAddress("?explore&" + row.word);
        EXPECT_TRUE(explorer == keyed);
    }
}

// A state's address, applied from the ordinary state, gives it back, the
// diamond and a paused spin with it; a value no row has changes nothing.
TEST_F(ExploreModel, AnAddressGivesBackItsState)
{
    type("2tm" + presses('c', 5) + presses('v', 2) + "l " + presses('.', 4));
    squareX = 5.2F;
    squareY = -3.0F;
    angle = 40.5F;
    const ExplorerState wanted = explorer;
    std::vector<std::string> address = explorerAddress();
    for (const std::string& word : sceneAddress()) {
        address.push_back(word);
    }
    EXPECT_EQ(joined(address),
              "view=square&cubetest=equal&squaretest=greater&notest&mask&paused&lights&step=4&"
              "diamond=5.2,-3&spin=40.5");
    resetExplorer();
    applyAddress("?site=1&" + joined(address) + "&view=sideways&cubetest=often");
    EXPECT_TRUE(explorer == wanted);
    EXPECT_FLOAT_EQ(squareX, 5.2F);
    EXPECT_FLOAT_EQ(squareY, -3.0F);
    EXPECT_FLOAT_EQ(angle, 40.5F);
    resetExplorer();
    applyAddress("?view=sideways&step=9&notest=maybe&diamond=a,b");
    EXPECT_TRUE(explorer == ExplorerState{});
}

// What a learner reads in a few states, whole: the view, what each pass it
// shows drew, the step, each switch that changes the picture.
struct CaptionCase {
    std::string keys;
    const char* title;
    const char* caption;
};

class ExploreCaption : public FreshExplorer<::testing::TestWithParam<CaptionCase>> {};

TEST_P(ExploreCaption, SaysWhatThePictureShows)
{
    type(GetParam().keys);
    EXPECT_EQ(explorerTitle(), std::string(windowTitle) + GetParam().title);
    EXPECT_EQ(explorerCaption(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ExploreCaption,
    ::testing::Values(
        CaptionCase{"", "",
                    "Both passes. The cube pass draws the cubes outside the cells only "
                    "(GL_NOTEQUAL). The square pass draws the diamond in the cells only "
                    "(GL_EQUAL)."},
        CaptionCase{"s", " [stencil buffer]", "The stencil buffer, 1 white and 0 black."},
        CaptionCase{"se", " [stencil buffer, stencil cleared]",
                    "The stencil buffer, 1 white and 0 black. The stencil buffer is cleared "
                    "with every frame, to 0 everywhere."},
        CaptionCase{"es.", " [stencil buffer, stencil cleared]",
                    "The stencil buffer, 1 white and 0 black. Step 1 of 5, the clear, clears "
                    "the colour, the depth and, with every frame, the stencil buffer. The "
                    "stencil buffer is cleared with every frame, to 0 everywhere."},
        CaptionCase{"d..", " [depth buffer, step 2]",
                    "The depth buffer, nearer lighter, black where nothing was drawn. Step 2 of "
                    "5, the lights, places them through the modelview the last frame left; "
                    "nothing is drawn yet."},
        CaptionCase{"t" + presses('c', 3), " [test off]",
                    "Both passes. The cube pass draws the whole cubes, with the stencil test "
                    "off. The square pass draws the whole diamond, with the stencil test off."},
        CaptionCase{"1" + presses('v', 5), " [cube pass alone]",
                    "The cube pass alone. The cube pass draws the cubes outside the cells only "
                    "(GL_NOTEQUAL)."},
        CaptionCase{presses('v', 2) + presses('.', 3), " [step 3]",
                    "Both passes. Step 3 of 5, the camera, is set on the projection matrix; "
                    "nothing is drawn yet."},
        CaptionCase{presses('c', 5) + "ml ", " [cubes GL_EQUAL, outlines, paused, lights]",
                    "Both passes. The cube pass draws the cubes in the cells only (GL_EQUAL). "
                    "The square pass draws the diamond in the cells only (GL_EQUAL). The open "
                    "cells are outlined in red. The spin is paused. The lights are marked."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
