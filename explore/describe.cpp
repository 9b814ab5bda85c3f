#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "explore/explore.h"
#include "platform/window.h"
#include "texts.h"

namespace {

// Whether a row is on in a state other than the program's own.
bool changed(const StateWords& row, const ExplorerState& state)
{
    return row.on(state) && !row.on(ExplorerState{});
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        list += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        list += items[i];
    }
    return list;
}

// Where a pass draws: its stencil test compares the reference 1 with the
// stencil value (mask 1), which is 1 in the mask's open cells and 0 outside
// them (0 everywhere when the buffer is cleared with every frame).
enum class Where { nowhere, cells, outside, everywhere };

bool passes(GLenum test, int value)
{
    switch (test) {
    case GL_LESS:
        return 1 < value;
    case GL_LEQUAL:
        return 1 <= value;
    case GL_GREATER:
        return 1 > value;
    case GL_GEQUAL:
        return 1 >= value;
    case GL_EQUAL:
        return 1 == value;
    case GL_NOTEQUAL:
        return 1 != value;
    case GL_ALWAYS:
        return true;
    default:
        return false;
    }
}

Where drawsWhere(GLenum test, const ExplorerState& state)
{
    if (state.testOff) {
        return Where::everywhere;
    }
    const bool outside = passes(test, 0);
    const bool cells = passes(test, state.erase ? 0 : 1);
    if (outside && cells) {
        return Where::everywhere;
    }
    return outside ? Where::outside : cells ? Where::cells : Where::nowhere;
}

// What a pass draws, in a phrase: "the cubes outside the cells (stencil 0)".
std::string drawn(const char* what, Where where)
{
    const std::string thing = what;
    switch (where) {
    case Where::everywhere:
        return "the whole " + thing;
    case Where::cells:
        return "the " + thing + " in the cells (stencil 1)";
    case Where::outside:
        return "the " + thing + " outside the cells (stencil 0)";
    case Where::nowhere:
        break;
    }
    return "no " + thing;
}

// What the picture of a view shows, after the caption's subject. Stepping
// leaves out the passes after the step (the clear always comes first).
std::string pictureShows(const ExplorerState& state)
{
    const bool cubePassRan = state.step == 0 || state.step >= 4;
    const bool squarePassRan = state.step == 0 || state.step == 5;
    const Where cubes = cubePassRan ? drawsWhere(state.cubeTest, state) : Where::nowhere;
    const Where diamond = squarePassRan ? drawsWhere(state.squareTest, state) : Where::nowhere;
    const bool colours = state.view != View::stencil && state.view != View::depth;
    if (colours && !cubePassRan) {
        return "all yellow";
    }
    if (state.view == View::depth && !cubePassRan) {
        return "all black: nothing drawn yet";
    }
    switch (state.view) {
    case View::cubePass:
        return drawn("cubes", cubes);
    case View::squarePass:
        return drawn("diamond", diamond);
    case View::stencil:
        if (state.erase) {
            return "0 everywhere, all black";
        }
        // The passes only read the buffer: turning their test off leaves it.
        return state.testOff ? "1 white, 0 black, as with the test on: the passes never write it"
                             : "1 white, 0 black";
    case View::depth:
        // Only the cube pass writes depth: the square pass has the depth test off.
        switch (cubes) {
        case Where::outside:
            return "nearer lighter, black where nothing was drawn: around the cubes and in the "
                   "cells";
        case Where::everywhere:
            return "nearer lighter: the whole cubes, black around them";
        case Where::cells:
            return "nearer lighter: the cubes in the cells only, black elsewhere";
        case Where::nowhere:
            break;
        }
        return "all black: the cube pass drew nothing";
    case View::frame:
        break;
    }
    return drawn("cubes", cubes) + ", " + drawn("diamond", diamond);
}

// The passes the view's picture shows, with the comparison each has when it
// is not the program's.
struct ShownTest {
    const char* pass;
    GLenum test;
};

std::vector<ShownTest> changedTestsShown(const ExplorerState& state)
{
    const bool cubes =
        state.view == View::frame || state.view == View::cubePass || state.view == View::depth;
    const bool square = state.view == View::frame || state.view == View::squarePass;
    std::vector<ShownTest> shown;
    if (cubes && state.cubeTest != programsCubeTest) {
        shown.push_back({"cube", state.cubeTest});
    }
    if (square && state.squareTest != programsSquareTest) {
        shown.push_back({"square", state.squareTest});
    }
    return shown;
}

// "the cube pass keeping a pixel where 1 ≤ the stencil value (GL_LEQUAL)";
// with the test off, the comparison unused.
std::vector<std::string> comparisonClauses(const ExplorerState& state)
{
    const std::vector<ShownTest> shown = changedTestsShown(state);
    std::vector<std::string> clauses(shown.size());
    std::transform(shown.begin(), shown.end(), clauses.begin(), [&state](const ShownTest& pass) {
        const std::string name = std::string("the ") + pass.pass + " pass";
        return state.testOff ? name + "'s " + comparisonName(pass.test) + " unused"
                             : name + " " + comparisonKeeps(pass.test);
    });
    return clauses;
}

// The comparisons that would draw a changed pass's picture the same over
// this stencil buffer: "GL_EQUAL draws the same for the cube pass".
std::vector<std::string> sameHere(const ExplorerState& state)
{
    std::vector<std::string> asides;
    if (state.testOff) {
        return asides;
    }
    for (const ShownTest& shown : changedTestsShown(state)) {
        std::vector<std::string> same;
        for (GLenum other = GL_NEVER; other <= GL_ALWAYS; ++other) {
            if (other != shown.test && drawsWhere(other, state) == drawsWhere(shown.test, state)) {
                same.emplace_back(comparisonName(other));
            }
        }
        asides.push_back(listed(same) + (same.size() == 1 ? " draws" : " draw") +
                         " the same for the " + shown.pass + " pass here");
    }
    return asides;
}

}  // namespace

std::string explorerTitle(const ExplorerState& state)
{
    std::vector<std::string> on;
    for (const StateWords& row : stateWords()) {
        if (changed(row, state) && *row.title != '\0') {
            on.emplace_back(row.title);
        }
    }
    std::string title = windowTitle;
    for (std::size_t i = 0; i < on.size(); ++i) {
        title += (i == 0 ? " [" : ", ") + on[i];
    }
    return on.empty() ? title : title + "]";
}

std::string explorerCaption(const ExplorerState& state)
{
    std::string subject;
    std::vector<std::string> making;
    std::vector<std::string> asides;
    for (const StateWords& row : stateWords()) {
        if (!row.on(state) || *row.says == '\0') {
            continue;
        }
        if (row.clause == Clause::picture) {
            subject = row.says;
        } else if (changed(row, state)) {
            (row.clause == Clause::making ? making : asides).emplace_back(row.says);
        }
    }
    // A pass's own comparison, where the view shows that pass, first.
    const std::vector<std::string> tests = comparisonClauses(state);
    making.insert(making.begin(), tests.begin(), tests.end());
    const std::vector<std::string> same = sameHere(state);
    asides.insert(asides.begin(), same.begin(), same.end());
    std::string sentence = subject;
    if (!making.empty()) {
        sentence += ", " + listed(making);
    }
    sentence += ": " + pictureShows(state);
    if (!asides.empty()) {
        sentence += "; " + listed(asides);
    }
    return sentence + ".";
}

std::vector<std::string> explorerAddress(const ExplorerState& state)
{
    std::vector<std::string> words;
    for (const StateWords& row : stateWords()) {
        if (changed(row, state) && *row.address != '\0') {
            words.emplace_back(row.address);
        }
    }
    return words;
}

void updateTitle()
{
    static std::string shown;
    std::string now = explorerTitle();
    if (now != shown) {
        setWindowTitle(now.c_str());
        shown = std::move(now);
    }
}
