#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"
#include "support/readback.h"
#include "tests/explorer_fixture.h"
#include "tests/harness.h"

// The stencil values the explorer's model works out for a mask pass of its
// own, held against the buffer the frame leaves: what the caption, the title
// and the exercises say rests on them.

namespace {

constexpr int side = 100;  // a square of 10 x 10 pixels a cell

// A square's value as the buffer holds it, read at its centre.
int heldAt(const std::vector<unsigned char>& stencil, int column, int row)
{
    const int x = column * side / maskGridSize + side / maskGridSize / 2;
    const int y = row * side / maskGridSize + side / maskGridSize / 2;
    return stencil[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)];
}

std::string named(const ExplorerState& s)
{
    return std::string(stencilOpRow(s.maskOp).id) + " ref " + std::to_string(s.maskRef) +
           " writemask " + std::to_string(s.maskWriteMask) + " x" + std::to_string(s.maskPasses);
}

class StencilValues : public FreshExplorer<::testing::Test> {
protected:
    void SetUp() override
    {
        FreshExplorer::SetUp();
        resizeWindow(side, side);
        maskWritten();
    }
};

// What each operation writes into the cells, worked out by hand from GL's
// rules: the operation through the write mask, once per pass, from 0.
struct Written {
    StencilOp op;
    int ref;
    int writeMask;
    int passes;
    int cells;
};
const Written byHand[] = {
    {StencilOp::replace, 1, 255, 1, 1},  // the program's
    {StencilOp::replace, 3, 255, 2, 3},  {StencilOp::replace, 3, 2, 1, 2},
    {StencilOp::keep, 3, 255, 3, 0},     {StencilOp::zero, 1, 255, 1, 0},
    {StencilOp::incr, 1, 255, 3, 3},     {StencilOp::incr, 0, 1, 3, 1},
    {StencilOp::incr, 0, 2, 2, 0},       {StencilOp::decr, 1, 255, 2, 0},
    {StencilOp::invert, 1, 255, 1, 255}, {StencilOp::invert, 1, 255, 2, 0},
    {StencilOp::invert, 1, 1, 3, 1},     {StencilOp::replace, 2, 0, 1, 0},
};

TEST_F(StencilValues, TheModelsCellsAreWhatEachOperationWritesByHand)
{
    for (const Written& w : byHand) {
        explorer.maskOp = w.op;
        explorer.maskRef = w.ref;
        explorer.maskWriteMask = w.writeMask;
        explorer.maskPasses = w.passes;
        EXPECT_EQ(maskCellValue(explorer), w.cells) << named(explorer);
    }
}

// Every mask pass the keys reach, with cells flipped by hand inside and
// outside the mask's cells: the model's value of every square is the
// buffer's, and the write mask is all ones again once the mask is written.
TEST_F(StencilValues, EverySquaresValueIsTheBuffersForEveryMaskPass)
{
    GLint programsWriteMask = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &programsWriteMask);
    const NumberRow* refs = findRow(
        numberRows(), [](const NumberRow& r) { return r.value == &ExplorerState::maskRef; });
    const NumberRow* writeMasks = findRow(
        numberRows(), [](const NumberRow& r) { return r.value == &ExplorerState::maskWriteMask; });
    const NumberRow* passes = findRow(
        numberRows(), [](const NumberRow& r) { return r.value == &ExplorerState::maskPasses; });
    ASSERT_TRUE(refs != nullptr && writeMasks != nullptr && passes != nullptr);
    int states = 0;
    for (const StencilOpRow& op : stencilOpRows()) {
        for (const int ref : refs->values) {
            for (const int writeMask : writeMasks->values) {
                for (const int times : passes->values) {
                    explorer.maskOp = op.op;
                    explorer.maskRef = ref;
                    explorer.maskWriteMask = writeMask;
                    explorer.maskPasses = times;
                    // One cell of the mask's and one between them, a
                    // different pair each time.
                    explorer.flipped.reset();
                    explorer.flipped.set(static_cast<std::size_t>(states % 25 * 4));
                    explorer.flipped.set(static_cast<std::size_t>(states % 50 * 2 + 1));
                    exploreFrame();
                    const std::vector<unsigned char> stencil = readStencil(side, side);
                    for (int column = 0; column < maskGridSize; ++column) {
                        for (int row = 0; row < maskGridSize; ++row) {
                            ASSERT_EQ(heldAt(stencil, column, row),
                                      stencilValueAt(explorer, column, row))
                                << named(explorer) << " at " << column << "," << row;
                        }
                    }
                    GLint writeMaskNow = 0;
                    glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMaskNow);
                    ASSERT_EQ(writeMaskNow & stencilMax, programsWriteMask & stencilMax)
                        << named(explorer);
                    ++states;
                }
            }
        }
    }
    expectNoGlError("the mask passes");
}

// The clearing with every frame leaves 0 everywhere, and `r` the program's
// mask again, whatever the mask pass was.
TEST_F(StencilValues, TheClearingAndRGiveTheirOwnValues)
{
    explorer.maskOp = StencilOp::incr;
    explorer.maskPasses = 3;
    exploreFrame();
    EXPECT_EQ(heldAt(readStencil(side, side), 0, 0), 3);
    switchErase();
    exploreFrame();
    EXPECT_EQ(stencilValuesPresent(explorer), std::vector<int>{0});
    EXPECT_EQ(heldAt(readStencil(side, side), 0, 0), 0);
    switchErase();
    exploreFrame();
    EXPECT_EQ(heldAt(readStencil(side, side), 0, 0), 3) << "the mask written again";
    restoreTheProgramsStencil();
    exploreFrame();
    EXPECT_EQ(heldAt(readStencil(side, side), 0, 0), 1);
    EXPECT_EQ(heldAt(readStencil(side, side), 1, 0), 0);
    EXPECT_EQ(stencilValuesPresent(explorer), (std::vector<int>{0, 1}));
}

// A pass keeps a pixel where (ref & mask) OP (stencil & mask), in GL's words.
struct Kept {
    Comparison test;
    int ref;
    int mask;
    int value;
    bool keeps;
};
const Kept kept[] = {
    {Comparison::equal, 0, 1, 2, true},      {Comparison::equal, 0, 3, 2, false},
    {Comparison::less, 1, 255, 2, true},     {Comparison::less, 1, 1, 3, false},
    {Comparison::notequal, 1, 1, 3, false},  {Comparison::gequal, 2, 2, 3, true},
    {Comparison::greater, 3, 0, 255, false}, {Comparison::lequal, 3, 0, 255, true},
};

TEST_F(StencilValues, APassKeepsWhereTheMaskedReferenceComparesWithTheMaskedValue)
{
    for (const Kept& k : kept) {
        explorer.cubeTest = k.test;
        explorer.cubeRef = k.ref;
        explorer.cubeMask = k.mask;
        EXPECT_EQ(passKeeps(explorer, Pass::cubes, k.value), k.keeps)
            << comparisonName(k.test) << " " << k.ref << " " << k.mask << " over " << k.value;
    }
    explorer.testOff = true;
    explorer.cubeTest = Comparison::never;
    EXPECT_TRUE(passKeeps(explorer, Pass::cubes, 0)) << "the test off keeps every pixel";
}

}  // namespace
