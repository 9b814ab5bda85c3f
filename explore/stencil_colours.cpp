#include <algorithm>
#include <iterator>

#include "explore/explore.h"

// The stencil view's colour for each value: 0 black and 1 white as ever, and
// a colour of its own for each value the mask pass can write beyond them,
// named for the caption's legend. The ink is the label's, black or white,
// whichever reads better over the colour.

namespace {

constexpr StencilColour black{0, 0, 0, "black", false};
constexpr StencilColour white{255, 255, 255, "white", true};

// The values the explorer's settings reach: GL_REPLACE and GL_INCR give 2
// and 3, GL_INVERT gives 255, and a click flips its lowest bit.
struct Owned {
    int value;
    StencilColour colour;
};
constexpr Owned owned[] = {
    {2, {128, 128, 128, "grey", false}},
    {3, {40, 90, 230, "blue", true}},
    {254, {150, 60, 200, "purple", true}},
    {255, {255, 160, 0, "orange", false}},
};

// For any other value (none the keys reach), one of these in rising order,
// so that no two values present share a colour.
constexpr StencilColour spare[] = {
    {0, 160, 160, "teal", false},
    {255, 130, 200, "pink", false},
    {130, 80, 20, "brown", true},
    {150, 150, 0, "olive", false},
};

const StencilColour* ownColour(int value)
{
    const auto* found = std::find_if(std::begin(owned), std::end(owned),
                                     [value](const Owned& o) { return o.value == value; });
    return found == std::end(owned) ? nullptr : &found->colour;
}

}  // namespace

std::vector<StencilColour> stencilColourRows()
{
    std::vector<StencilColour> rows;
    std::transform(std::begin(owned), std::end(owned), std::back_inserter(rows),
                   [](const Owned& o) { return o.colour; });
    rows.insert(rows.end(), std::begin(spare), std::end(spare));
    return rows;
}

StencilColour stencilColour(const std::vector<int>& present, int value)
{
    if (value == 0) {
        return black;
    }
    if (value == 1) {
        return white;
    }
    if (const StencilColour* own = ownColour(value)) {
        return *own;
    }
    const auto rank = std::count_if(present.begin(), present.end(), [value](int other) {
        return other < value && other > 1 && ownColour(other) == nullptr;
    });
    return spare[static_cast<std::size_t>(rank) % std::size(spare)];
}
