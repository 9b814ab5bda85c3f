#include <algorithm>

#include "explore/explore.h"

// The explorer's views, passes, comparisons and switches, each once: the
// title, the caption, the page's address and its buttons' states come from
// these rows (explore/describe.cpp, explore/address.cpp). A view or switch
// that is added gets a row here, and its own code where it acts.

const std::vector<ViewRow>& viewRows()
{
    using P = PassInView;
    static const std::vector<ViewRow> rows = {
        {View::frame, "frame", '0', "", "Both passes.", P::shown, P::shown},
        {View::cubePass, "cubes", '1', "cube pass alone", "The cube pass alone.", P::shown,
         P::masked},
        {View::squarePass, "square", '2', "square pass alone", "The square pass alone.", P::masked,
         P::shown},
        {View::stencil, "stencil", 's', "stencil buffer",
         "The stencil buffer, 1 white and 0 black.", P::drawn, P::drawn},
        // Only the cube pass writes depth: the square pass has the depth test off.
        {View::depth, "depth", 'd', "depth buffer",
         "The depth buffer, nearer lighter, black where nothing was drawn.", P::shown, P::drawn},
    };
    return rows;
}

const std::vector<ComparisonRow>& comparisonRows()
{
    using C = Comparison;
    static const std::vector<ComparisonRow> rows = {
        {C::never, "never", GL_NEVER, "GL_NEVER"},
        {C::less, "less", GL_LESS, "GL_LESS"},
        {C::equal, "equal", GL_EQUAL, "GL_EQUAL"},
        {C::lequal, "lequal", GL_LEQUAL, "GL_LEQUAL"},
        {C::greater, "greater", GL_GREATER, "GL_GREATER"},
        {C::notequal, "notequal", GL_NOTEQUAL, "GL_NOTEQUAL"},
        {C::gequal, "gequal", GL_GEQUAL, "GL_GEQUAL"},
        {C::always, "always", GL_ALWAYS, "GL_ALWAYS"},
    };
    return rows;
}

const std::vector<PassRow>& passRows()
{
    static const std::vector<PassRow> rows = {
        {Pass::cubes,
         "cubetest",
         'c',
         &ExplorerState::cubeTest,
         &ExplorerState::cubeRef,
         &ExplorerState::cubeMask,
         Comparison::notequal,
         "cubes {comparison}",
         {"The cube pass draws nothing ({comparison}).",
          "The cube pass draws in the cells only ({comparison}).",
          "The cube pass draws outside the cells only ({comparison}).",
          "The cube pass draws the whole cubes ({comparison}).",
          "The cube pass draws only where the stencil holds {values} ({comparison})."},
         "The cube pass draws the whole cubes (test off)."},
        {Pass::square,
         "squaretest",
         'v',
         &ExplorerState::squareTest,
         &ExplorerState::squareRef,
         &ExplorerState::squareMask,
         Comparison::equal,
         "square {comparison}",
         {"The square pass draws nothing ({comparison}).",
          "The square pass draws in the cells only ({comparison}).",
          "The square pass draws outside the cells only ({comparison}).",
          "The square pass draws the whole diamond ({comparison}).",
          "The square pass draws only where the stencil holds {values} ({comparison})."},
         "The square pass draws the whole diamond (test off)."},
    };
    return rows;
}

const std::vector<StencilOpRow>& stencilOpRows()
{
    using O = StencilOp;
    static const std::vector<StencilOpRow> rows = {
        {O::keep, "keep", GL_KEEP, "GL_KEEP"},
        {O::zero, "zero", GL_ZERO, "GL_ZERO"},
        {O::replace, "replace", GL_REPLACE, "GL_REPLACE"},
        {O::incr, "incr", GL_INCR, "GL_INCR"},
        {O::decr, "decr", GL_DECR, "GL_DECR"},
        {O::invert, "invert", GL_INVERT, "GL_INVERT"},
    };
    return rows;
}

// The references 0 to 3 reach the values the mask pass can write; the masks
// pick one bit, both, or all eight.
const std::vector<NumberRow>& numberRows()
{
    using E = ExplorerState;
    static const std::vector<int> refs = {0, 1, 2, 3};
    static const std::vector<int> masks = {0, 1, 2, 3, 255};
    static const std::vector<NumberRow> rows = {
        {"cuberef", 'f', &E::cubeRef, refs, 1, "cube ref {value}",
         "The cube pass compares with the reference {value}."},
        {"cubemask", 'g', &E::cubeMask, masks, 1, "cube mask {value}",
         "The cube pass compares under the mask {value}."},
        {"squareref", 'b', &E::squareRef, refs, 1, "square ref {value}",
         "The square pass compares with the reference {value}."},
        {"squaremask", 'h', &E::squareMask, masks, 1, "square mask {value}",
         "The square pass compares under the mask {value}."},
        {"maskref", 'i', &E::maskRef, refs, 1, "mask ref {value}",
         "The mask pass writes the reference {value}."},
        {"maskwritemask",
         'w',
         &E::maskWriteMask,
         {255, 1, 2, 3, 0},
         255,
         "write mask {value}",
         "The mask pass writes its cells through the write mask {value}."},
        {"maskpasses",
         'x',
         &E::maskPasses,
         {1, 2, 3},
         1,
         "mask drawn {value} times",
         "The mask pass draws its cells {value} times."},
    };
    return rows;
}

namespace {

using S = const ExplorerState&;

bool colourView(S s)
{
    return s.view != View::stencil && s.view != View::depth;
}

// Whether some square's value has its lowest bit set, where the outlines
// stand.
bool oddSomewhere(S s)
{
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            if ((stencilValueAt(s, column, row) & 1) == 1) {
                return true;
            }
        }
    }
    return false;
}

bool passesSeen(S s)
{
    return passSeen(s, Pass::cubes) != Where::nowhere ||
           passSeen(s, Pass::square) != Where::nowhere;
}

}  // namespace

// The switches, in the address's and the title's order, each with what it
// shows of its own: what the clearing does is in where the passes draw and
// in the values the stencil view shows; the outlines are drawn where the
// stencil's lowest bit is 1, none while it is cleared; the lights light
// what is drawn, and the markers stand where they are. The pause is the
// spin's (explore/describe.cpp): stepping holds it.
const std::vector<SwitchRow>& switchRows()
{
    static const std::vector<SwitchRow> rows = {
        {"erase", 'e', &ExplorerState::erase, "stencil cleared",
         "The stencil buffer is cleared every frame.", switchErase, nullptr},
        {"notest", 't', &ExplorerState::testOff, "test off", "", nullptr, nullptr},
        {"mask", 'm', &ExplorerState::maskShown, "outlines", "The open cells are outlined in red.",
         nullptr, [](S s) { return s.maskShown && oddSomewhere(s); }},
        // (A click's cells are no address's: they have no key.)
        {"", 0, &ExplorerState::maskEdited, "mask edited", "Some cells are flipped by hand.",
         nullptr, [](S s) { return s.maskEdited && !s.erase && stencilSeen(s); }},
        {"paused", ' ', &ExplorerState::paused, "paused", "The spin is paused.", nullptr,
         [](S s) { return s.paused && passSeen(s, Pass::cubes) != Where::nowhere; }},
        {"lights", 'l', &ExplorerState::lightMarkers, "lights", "The lights are marked.", nullptr,
         [](S s) { return s.lightMarkers; }},
        {"intended", 'p', &ExplorerState::lightsAsIntended, "lights as intended",
         "The lights are placed as intended.", nullptr,
         [](S s) {
             return s.lightsAsIntended && (s.lightMarkers || (colourView(s) && passesSeen(s)));
         }},
    };
    return rows;
}

const ViewRow& viewRow(View view)
{
    return viewRows()[static_cast<std::size_t>(view)];
}

const StencilOpRow& stencilOpRow(StencilOp op)
{
    return stencilOpRows()[static_cast<std::size_t>(op)];
}

const ComparisonRow& comparisonRow(Comparison comparison)
{
    return comparisonRows()[static_cast<std::size_t>(comparison)];
}

const PassRow& passRow(Pass pass)
{
    return passRows()[static_cast<std::size_t>(pass)];
}

bool operator==(const ExplorerState& a, const ExplorerState& b)
{
    const std::vector<SwitchRow>& switches = switchRows();
    const bool sameSwitches =
        std::all_of(switches.begin(), switches.end(),
                    [&a, &b](const SwitchRow& row) { return a.*row.on == b.*row.on; });
    const std::vector<NumberRow>& numbers = numberRows();
    const bool sameNumbers =
        std::all_of(numbers.begin(), numbers.end(),
                    [&a, &b](const NumberRow& row) { return a.*row.value == b.*row.value; });
    return sameSwitches && sameNumbers && a.view == b.view && a.passView == b.passView &&
           a.step == b.step && a.cubeTest == b.cubeTest && a.squareTest == b.squareTest &&
           a.maskOp == b.maskOp && a.flipped == b.flipped &&
           a.pausedBeforeSteps == b.pausedBeforeSteps;
}
