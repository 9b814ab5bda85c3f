#include <algorithm>
#include <set>
#include <vector>

#include "explore/explore.h"

// The stencil buffer's values as the model has them, worked out as GL does
// it, so that the caption, the title and the exercises need no read-back:
// the tests hold these against the buffer the frame left.

namespace {

int clamped(int value)
{
    return std::clamp(value, 0, stencilMax);
}

int operated(StencilOp op, int value, int ref)
{
    switch (op) {
    case StencilOp::keep:
        return value;
    case StencilOp::zero:
        return 0;
    case StencilOp::replace:
        return clamped(ref);
    case StencilOp::incr:
        return clamped(value + 1);
    case StencilOp::decr:
        return clamped(value - 1);
    case StencilOp::invert:
        return ~value & stencilMax;
    }
    return value;
}

bool compared(Comparison test, int left, int right)
{
    switch (test) {
    case Comparison::never:
        return false;
    case Comparison::less:
        return left < right;
    case Comparison::equal:
        return left == right;
    case Comparison::lequal:
        return left <= right;
    case Comparison::greater:
        return left > right;
    case Comparison::notequal:
        return left != right;
    case Comparison::gequal:
        return left >= right;
    case Comparison::always:
        return true;
    }
    return false;
}

bool programsCell(int column, int row)
{
    return column % 2 == 0 && row % 2 == 0;
}

}  // namespace

int maskCellValue(const ExplorerState& state)
{
    // From the clear's 0, each pass writes the operation's result through
    // the write mask; the bits outside it keep what they held.
    const int writes = state.maskWriteMask & stencilMax;
    int value = 0;
    for (int pass = 0; pass < state.maskPasses; ++pass) {
        value = (operated(state.maskOp, value, state.maskRef) & writes) | (value & ~writes);
    }
    return value;
}

int stencilValueAt(const ExplorerState& state, int column, int row)
{
    if (state.erase) {
        return 0;
    }
    const int written = programsCell(column, row) ? maskCellValue(state) : 0;
    const bool flipped = state.flipped[squareIndex(column, row)];
    return flipped ? written ^ 1 : written;
}

std::vector<int> stencilValuesPresent(const ExplorerState& state)
{
    std::set<int> values;
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            values.insert(stencilValueAt(state, column, row));
        }
    }
    return {values.begin(), values.end()};
}

bool passKeeps(const ExplorerState& state, Pass pass, int value)
{
    if (state.testOff) {
        return true;
    }
    const PassRow& row = passRow(pass);
    const int mask = state.*row.mask;
    return compared(state.*row.test, clamped(state.*row.ref) & mask, value & mask);
}

GridBits squaresKept(const ExplorerState& state, Pass pass)
{
    GridBits kept;
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            kept[squareIndex(column, row)] =
                passKeeps(state, pass, stencilValueAt(state, column, row));
        }
    }
    return kept;
}

bool programsMaskPass(const ExplorerState& state)
{
    const ExplorerState programs;
    return state.maskOp == programs.maskOp && state.maskRef == programs.maskRef &&
           state.maskWriteMask == programs.maskWriteMask && state.maskPasses == programs.maskPasses;
}
