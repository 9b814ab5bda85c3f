#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"
#include "tests/scene_picture.h"
#include "texts.h"

// The title, the caption and the address of every combination of the
// explorer's views and switches, against a table of what each picture shows,
// written out here by hand.

namespace {

// What each view's picture shows, with the stencil test on and off: the
// title's words, the caption up to its asides, the address word, and where
// the picture shows the cubes and the diamond, in the mask's open cells and
// outside them (in the depth view, the cubes are the greys that are not
// black); the stencil view shows the mask in every row.
struct Shows {
    bool cubesInCells;
    bool cubesOutside;
    bool diamondInCells;
    bool diamondOutside;
};

struct DescribedPicture {
    View view;
    bool testOff;
    const char* title;
    const char* caption;
    const char* address;
    Shows shows;
};

const DescribedPicture describedPictures[] = {
    {View::frame,
     false,
     "",
     "Both passes: the cubes outside the cells (stencil 0), the diamond in the cells (stencil 1)",
     "",
     {false, true, true, false}},
    {View::frame,
     true,
     "stencil test off",
     "Both passes, the stencil test off: the whole cubes, the whole diamond",
     "notest",
     {true, true, true, true}},
    {View::cubePass,
     false,
     "cube pass alone",
     "The cube pass alone: the cubes outside the cells (stencil 0)",
     "view=cubes",
     {false, true, false, false}},
    {View::cubePass,
     true,
     "cube pass alone, stencil test off",
     "The cube pass alone, the stencil test off: the whole cubes",
     "view=cubes&notest",
     {true, true, false, false}},
    {View::squarePass,
     false,
     "square pass alone",
     "The square pass alone: the diamond in the cells (stencil 1)",
     "view=square",
     {false, false, true, false}},
    {View::squarePass,
     true,
     "square pass alone, stencil test off",
     "The square pass alone, the stencil test off: the whole diamond",
     "view=square&notest",
     {false, false, true, true}},
    {View::stencil,
     false,
     "stencil buffer",
     "The stencil buffer: 1 white, 0 black",
     "view=stencil",
     {false, false, false, false}},
    {View::stencil,
     true,
     "stencil buffer, stencil test off",
     "The stencil buffer, the stencil test off: 1 white, 0 black, as with the test on: the "
     "passes never write it",
     "view=stencil&notest",
     {false, false, false, false}},
    {View::depth,
     false,
     "depth buffer",
     "The depth buffer: nearer lighter, black where nothing was drawn: around the cubes and in "
     "the cells",
     "view=depth",
     {false, true, false, false}},
    {View::depth,
     true,
     "depth buffer, stencil test off",
     "The depth buffer, the stencil test off: nearer lighter: the whole cubes, black around them",
     "view=depth&notest",
     {true, true, false, false}},
};

// The switches that change nothing under them, in the title's order: each
// adds its words to the title, its clause after the picture's and its word
// to the address.
struct DescribedAside {
    bool ExplorerState::*on;
    const char* title;
    const char* clause;
    const char* address;
};

const DescribedAside describedAsides[] = {
    {&ExplorerState::maskShown, "mask shown", "the open cells outlined in red", "mask"},
    {&ExplorerState::maskEdited, "mask edited", "cells flipped by hand", ""},
    {&ExplorerState::paused, "paused", "the spin paused", "paused"},
    {&ExplorerState::lightMarkers, "lights", "the lights marked", "lights"},
    {&ExplorerState::lightsAsIntended, "lights as intended", "the lights placed as intended",
     "intended"},
};

std::string joinedWith(const std::vector<std::string>& words, const char* between)
{
    std::string joined;
    for (const std::string& word : words) {
        joined += (joined.empty() ? "" : between) + word;
    }
    return joined;
}

TEST(ExploreDescribe, EveryCombinationOfViewsAndSwitches)
{
    const unsigned combinations = 1U << std::size(describedAsides);
    for (const DescribedPicture& picture : describedPictures) {
        for (unsigned on = 0; on < combinations; ++on) {
            ExplorerState state;
            state.view = picture.view;
            state.testOff = picture.testOff;
            std::vector<std::string> titles;
            std::vector<std::string> clauses;
            std::vector<std::string> address;
            if (*picture.title != '\0') {
                titles.emplace_back(picture.title);
            }
            if (*picture.address != '\0') {
                address.emplace_back(picture.address);
            }
            for (std::size_t i = 0; i < std::size(describedAsides); ++i) {
                if ((on & (1U << i)) != 0) {
                    const DescribedAside& aside = describedAsides[i];
                    state.*aside.on = true;
                    titles.emplace_back(aside.title);
                    clauses.emplace_back(aside.clause);
                    if (*aside.address != '\0') {
                        address.emplace_back(aside.address);
                    }
                }
            }
            const std::string inBrackets = joinedWith(titles, ", ");
            std::string caption = picture.caption;
            for (std::size_t i = 0; i < clauses.size(); ++i) {
                caption += i == 0 ? "; " : i + 1 == clauses.size() ? " and " : ", ";
                caption += clauses[i];
            }
            SCOPED_TRACE(caption);
            EXPECT_EQ(explorerTitle(state),
                      std::string(windowTitle) +
                          (inBrackets.empty() ? "" : " [" + inBrackets + "]"));
            EXPECT_EQ(explorerCaption(state), caption + ".");
            EXPECT_EQ(joinedWith(explorerAddress(state), "&"), joinedWith(address, "&"));
        }
    }
}

class ExploreDescribedPictures : public FreshExplorer<::testing::Test> {};

// Each row's picture, drawn, shows what the row says: the cubes and the
// diamond in the cells and outside them as the caption has them, and in the
// stencil view the mask whatever the test.
TEST_F(ExploreDescribedPictures, ShowWhatTheirCaptionsSay)
{
    // The diamond over cells and the space between them.
    squareX = 1.0F;
    squareY = 1.0F;
    for (const DescribedPicture& row : describedPictures) {
        SCOPED_TRACE(row.caption);
        explorer.view = row.view;
        explorer.testOff = row.testOff;
        exploreFrame();
        const Picture picture = exploreFrame();
        int cubes[2] = {};
        int diamond[2] = {};
        int maskFaults = 0;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const int cell = expectedMask(x, y, 500, 500);
                const Rgb c = colourAt(picture, x, y);
                if (row.view == View::stencil) {
                    const int want = cell == 1 ? 255 : 0;
                    maskFaults += c.r == want && c.g == want && c.b == want ? 0 : 1;
                } else if (row.view == View::depth) {
                    cubes[cell] += c.r > 0 ? 1 : 0;
                } else {
                    cubes[cell] += isCube(c) ? 1 : 0;
                    diamond[cell] += isDiamond(c) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(maskFaults, 0);
        EXPECT_EQ(cubes[1] > 500, row.shows.cubesInCells) << cubes[1];
        EXPECT_EQ(cubes[0] > 500, row.shows.cubesOutside) << cubes[0];
        EXPECT_EQ(diamond[1] > 500, row.shows.diamondInCells) << diamond[1];
        EXPECT_EQ(diamond[0] > 500, row.shows.diamondOutside) << diamond[0];
    }
}

// The page's address restores a state by pressing each word's keys from the
// ordinary state: each row's keys, pressed, turn that row on (a row of the
// program's own state needs none).
class ExploreDescribeKeys : public FreshExplorer<::testing::Test> {};

TEST_F(ExploreDescribeKeys, EachAddressWordsKeysGiveIt)
{
    for (const StateWords& row : stateWords()) {
        if (*row.address == '\0') {
            continue;
        }
        SCOPED_TRACE(row.address);
        resetExplorer();
        for (const char* key = row.keys; *key != '\0'; ++key) {
            tap(static_cast<unsigned char>(*key));
        }
        EXPECT_TRUE(row.on(explorer));
    }
}

}  // namespace
