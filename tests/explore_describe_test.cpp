#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/explore.h"
#include "platform/title.h"
#include "tests/explorer_fixture.h"

// The title, the caption and the address of every combination of the
// explorer's views and switches, against a table of what each picture shows,
// written out here by hand.

namespace {

// What each view's picture shows, with the stencil test on and off: the
// title's words, the caption up to its asides, the address word.
struct DescribedPicture {
    View view;
    bool testOff;
    const char* title;
    const char* caption;
    const char* address;
};

const DescribedPicture describedPictures[] = {
    {View::frame, false, "",
     "Both passes: the cubes outside the cells (stencil 0), the diamond in the cells (stencil 1)",
     ""},
    {View::frame, true, "stencil test off",
     "Both passes, the stencil test off: the whole cubes, the whole diamond", "notest"},
    {View::cubePass, false, "cube pass alone",
     "The cube pass alone: the cubes outside the cells (stencil 0)", "view=cubes"},
    {View::cubePass, true, "cube pass alone, stencil test off",
     "The cube pass alone, the stencil test off: the whole cubes", "view=cubes&notest"},
    {View::squarePass, false, "square pass alone",
     "The square pass alone: the diamond in the cells (stencil 1)", "view=square"},
    {View::squarePass, true, "square pass alone, stencil test off",
     "The square pass alone, the stencil test off: the whole diamond", "view=square&notest"},
    {View::stencil, false, "stencil buffer", "The stencil buffer: 1 white, 0 black",
     "view=stencil"},
    {View::stencil, true, "stencil buffer, stencil test off",
     "The stencil buffer, the stencil test off: 1 white, 0 black, as with the test on: the "
     "passes never write it",
     "view=stencil&notest"},
    {View::depth, false, "depth buffer",
     "The depth buffer: nearer lighter, black where nothing was drawn: around the cubes and in "
     "the cells",
     "view=depth"},
    {View::depth, true, "depth buffer, stencil test off",
     "The depth buffer, the stencil test off: nearer lighter: the whole cubes, black around them",
     "view=depth&notest"},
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

// The page's address restores a state by pressing each word's keys from the
// ordinary state: each row's keys, pressed, turn that row on.
class ExploreDescribeKeys : public FreshExplorer<::testing::Test> {};

TEST_F(ExploreDescribeKeys, EachAddressWordsKeysGiveIt)
{
    for (const StateWords& row : stateWords()) {
        if (*row.address == '\0') {
            continue;
        }
        SCOPED_TRACE(row.address);
        resetExplorer();
        ASSERT_NE(*row.keys, '\0');
        for (const char* key = row.keys; *key != '\0'; ++key) {
            tap(static_cast<unsigned char>(*key));
        }
        EXPECT_TRUE(row.on(explorer));
    }
}

}  // namespace
