#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"

// The stencil state each of the explorer's passes leaves in force, read from
// GL between the passes of a real frame: the comparison, the reference and
// the mask chosen, the operations that keep the buffer, and a write mask of
// all ones (the mask pass's own write mask goes no further than its cells).

namespace {

struct StencilInForce {
    GLint func = 0;
    GLint ref = 0;
    GLint valueMask = 0;
    GLint fail = 0;
    GLint depthFail = 0;
    GLint depthPass = 0;
    GLint writeMask = 0;
    bool testOn = false;
};

StencilInForce stencilInForce()
{
    StencilInForce s;
    glGetIntegerv(GL_STENCIL_FUNC, &s.func);
    glGetIntegerv(GL_STENCIL_REF, &s.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &s.fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.depthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.depthPass);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
    s.testOn = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    return s;
}

StencilInForce afterCubes;
StencilInForce afterSquare;

void cubePassThenRead()
{
    explorerCubePass();
    afterCubes = stencilInForce();
}

void squarePassThenRead()
{
    explorerSquarePass();
    afterSquare = stencilInForce();
}

const std::vector<int>& valuesOf(int ExplorerState::*field)
{
    const NumberRow* row =
        findRow(numberRows(), [field](const NumberRow& r) { return r.value == field; });
    static const std::vector<int> none;
    return row == nullptr ? none : row->values;
}

// One pass's choice: comparison, reference and mask.
struct PassChoice {
    Comparison test;
    int ref;
    int mask;
};

std::vector<PassChoice> passChoices(const PassRow& pass)
{
    std::vector<PassChoice> choices;
    for (const ComparisonRow& test : comparisonRows()) {
        for (const int ref : valuesOf(pass.ref)) {
            const std::vector<int>& masks = valuesOf(pass.mask);
            std::transform(masks.begin(), masks.end(), std::back_inserter(choices),
                           [&test, ref](int mask) {
                               return PassChoice{test.comparison, ref, mask};
                           });
        }
    }
    return choices;
}

std::string said(const StencilInForce& s)
{
    return "func " + std::to_string(s.func) + " ref " + std::to_string(s.ref) + " mask " +
           std::to_string(s.valueMask) + " ops " + std::to_string(s.fail) + " " +
           std::to_string(s.depthFail) + " " + std::to_string(s.depthPass) + " write mask " +
           std::to_string(s.writeMask);
}

void expectInForce(const StencilInForce& s, const PassChoice& c, const char* pass)
{
    const bool right = s.func == static_cast<GLint>(comparisonRow(c.test).gl) && s.ref == c.ref &&
                       (s.valueMask & stencilMax) == c.mask && s.fail == GL_KEEP &&
                       s.depthFail == GL_KEEP && s.depthPass == GL_KEEP &&
                       (s.writeMask & stencilMax) == stencilMax && s.testOn;
    EXPECT_TRUE(right) << "after the " << pass << ": " << said(s) << "; chosen "
                       << stencilFuncCall(c.test, c.ref, c.mask);
}

class PassesInForce : public FreshExplorer<::testing::Test> {};

// Every comparison, reference and mask of each pass, each beside another of
// the other pass's and a mask pass of every operation, reference, write mask
// and count, with and without the stencil test: after each pass GL holds
// what that pass chose; after the mask is written GL holds what it held.
TEST_F(PassesInForce, EachPassLeavesWhatItChoseAndTheMaskPassNothing)
{
    resizeWindow(100, 100);
    const std::vector<PassChoice> cubes = passChoices(passRow(Pass::cubes));
    const std::vector<PassChoice> squares = passChoices(passRow(Pass::square));
    struct MaskChoice {
        StencilOp op;
        int ref;
        int writeMask;
        int passes;
    };
    std::vector<MaskChoice> masks;
    for (const StencilOpRow& op : stencilOpRows()) {
        for (const int ref : valuesOf(&ExplorerState::maskRef)) {
            for (const int writeMask : valuesOf(&ExplorerState::maskWriteMask)) {
                const std::vector<int>& counts = valuesOf(&ExplorerState::maskPasses);
                std::transform(counts.begin(), counts.end(), std::back_inserter(masks),
                               [&op, ref, writeMask](int passes) {
                                   return MaskChoice{op.op, ref, writeMask, passes};
                               });
            }
        }
    }
    ASSERT_FALSE(cubes.empty() || squares.empty() || masks.empty());
    const std::size_t frames = std::max({cubes.size(), squares.size(), masks.size()});
    for (std::size_t i = 0; i < frames; ++i) {
        const PassChoice& cube = cubes[i % cubes.size()];
        // Another stride, so that each pass meets many of the other's.
        const PassChoice& square = squares[(i * 7 + 3) % squares.size()];
        const MaskChoice& mask = masks[i % masks.size()];
        explorer.cubeTest = cube.test;
        explorer.cubeRef = cube.ref;
        explorer.cubeMask = cube.mask;
        explorer.squareTest = square.test;
        explorer.squareRef = square.ref;
        explorer.squareMask = square.mask;
        explorer.maskOp = mask.op;
        explorer.maskRef = mask.ref;
        explorer.maskWriteMask = mask.writeMask;
        explorer.maskPasses = mask.passes;
        explorer.testOff = i % 5 == 4;
        SCOPED_TRACE("frame " + std::to_string(i) + (explorer.testOff ? ", test off" : ""));
        const StencilInForce before = stencilInForce();
        applyMaskEdits();
        const StencilInForce written = stencilInForce();
        EXPECT_EQ(said(written), said(before)) << "the mask pass left its settings";
        EXPECT_EQ(written.testOn, before.testOn);
        renderFrame(clearFrame, setupLighting, cubePassThenRead, squarePassThenRead);
        expectInForce(afterCubes, cube, "cube pass");
        expectInForce(afterSquare, square, "square pass");
        if (HasFailure()) {
            break;
        }
    }
    expectNoGlError("the passes");
}

}  // namespace
