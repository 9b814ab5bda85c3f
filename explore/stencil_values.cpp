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
    return gridValues(state)[squareIndex(column, row)];
}

namespace {

// Whether two states write the same values into the stencil buffer.
bool sameValues(const ExplorerState& a, const ExplorerState& b)
{
    return a.erase == b.erase && sameMaskPass(a, b) && a.flipped == b.flipped;
}

// Whether a pass keeps the same squares in two states.
bool sameKept(const ExplorerState& a, const ExplorerState& b, Pass pass)
{
    return sameValues(a, b) && a.testOff == b.testOff && samePassTest(a, b, pass);
}

}  // namespace

GridValues gridValues(const ExplorerState& state)
{
    // The title weighs every change against the state without it, and asks
    // for these each time: the last answer is kept.
    static bool held = false;
    static ExplorerState from;
    static GridValues values{};
    if (held && sameValues(from, state)) {
        return values;
    }
    const int cells = state.erase ? 0 : maskCellValue(state);
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            const std::size_t at = squareIndex(column, row);
            const int written = !state.erase && programsCell(column, row) ? cells : 0;
            values[at] = !state.erase && state.flipped[at] ? written ^ 1 : written;
        }
    }
    held = true;
    from = state;
    return values;
}

std::vector<int> stencilValuesPresent(const ExplorerState& state)
{
    const GridValues values = gridValues(state);
    const std::set<int> present(values.begin(), values.end());
    return {present.begin(), present.end()};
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
    // Each pass's last answer is kept, as the values are.
    struct Kept {
        bool held = false;
        ExplorerState from;
        GridBits squares;
    };
    static Kept kept[2];
    Kept& last = kept[static_cast<std::size_t>(pass)];
    if (last.held && sameKept(last.from, state, pass)) {
        return last.squares;
    }
    const GridValues values = gridValues(state);
    // A few values over a hundred squares: each value's answer once.
    int value = -1;
    bool keeps = false;
    for (std::size_t at = 0; at < values.size(); ++at) {
        if (values[at] != value) {
            value = values[at];
            keeps = passKeeps(state, pass, value);
        }
        last.squares[at] = keeps;
    }
    last.held = true;
    last.from = state;
    return last.squares;
}

bool sameMaskPass(const ExplorerState& a, const ExplorerState& b)
{
    return a.maskOp == b.maskOp && a.maskRef == b.maskRef && a.maskWriteMask == b.maskWriteMask &&
           a.maskPasses == b.maskPasses;
}

bool samePassTest(const ExplorerState& a, const ExplorerState& b, Pass pass)
{
    const PassRow& row = passRow(pass);
    return a.*row.test == b.*row.test && a.*row.ref == b.*row.ref && a.*row.mask == b.*row.mask;
}

bool programsMaskPass(const ExplorerState& state)
{
    return sameMaskPass(state, ExplorerState());
}

bool programsPassTest(const ExplorerState& state, Pass pass)
{
    return samePassTest(state, ExplorerState(), pass);
}
