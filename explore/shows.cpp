#include <algorithm>

#include "explore/explore.h"

// Which passes each state's frame draws and its window shows, decided once
// for the frame (explore/display.cpp), the title and the caption.

bool passRan(int step, Pass pass)
{
    const int runs = stepRunning(pass);
    return step == 0 || (runs != 0 && step >= runs);
}

namespace {

PassInView inView(const ExplorerState& state, Pass pass)
{
    const ViewRow& view = viewRow(state.view);
    return pass == Pass::cubes ? view.cubes : view.square;
}

}  // namespace

bool passWrites(const ExplorerState& state, Pass pass)
{
    return inView(state, pass) != PassInView::masked && passRan(state.step, pass);
}

bool passShown(const ExplorerState& state, Pass pass)
{
    return inView(state, pass) == PassInView::shown && passRan(state.step, pass);
}

Where passDraws(const ExplorerState& state, Pass pass)
{
    // The title and the caption ask this many times for every state.
    bool any = false;
    bool all = true;
    bool cells = true;    // kept exactly where the value is not 0
    bool outside = true;  // kept exactly where it is 0
    const GridValues values = gridValues(state);
    const GridBits keeps = squaresKept(state, pass);
    for (std::size_t at = 0; at < values.size(); ++at) {
        const bool kept = keeps[at];
        any = any || kept;
        all = all && kept;
        cells = cells && kept == (values[at] != 0);
        outside = outside && kept == (values[at] == 0);
    }
    if (!any) {
        return Where::nowhere;
    }
    if (all) {
        return Where::everywhere;
    }
    return cells ? Where::cells : outside ? Where::outside : Where::some;
}

Where passSeen(const ExplorerState& state, Pass pass)
{
    return passShown(state, pass) ? passDraws(state, pass) : Where::nowhere;
}

bool stencilSeen(const ExplorerState& state)
{
    if (state.view == View::stencil || state.maskShown) {
        return true;
    }
    const std::vector<PassRow>& passes = passRows();
    return std::any_of(passes.begin(), passes.end(), [&state](const PassRow& pass) {
        const Where where = passDraws(state, pass.pass);
        return passShown(state, pass.pass) && where != Where::nowhere && where != Where::everywhere;
    });
}

bool WindowShows::operator==(const WindowShows& other) const
{
    return kind == other.kind && cubesOver == other.cubesOver && squareOver == other.squareOver &&
           values == other.values && switches == other.switches;
}

namespace {

WindowShows windowShowsAfresh(const ExplorerState& state)
{
    const bool colours = state.view != View::stencil && state.view != View::depth;
    // Every colour view shows yellow where no pass draws.
    WindowShows shows{colours ? View::frame : state.view,
                      passShown(state, Pass::cubes) ? squaresKept(state, Pass::cubes) : GridBits(),
                      passShown(state, Pass::square) ? squaresKept(state, Pass::square)
                                                     : GridBits(),
                      {},
                      {}};
    for (const SwitchRow& row : switchRows()) {
        shows.switches.push_back(row.seen != nullptr && row.seen(state));
    }
    // The stencil view shows every square's value; the outlines stand where
    // the lowest bit is 1.
    const bool stencil = state.view == View::stencil;
    if (!stencil && !(state.maskShown && !state.erase)) {
        return shows;
    }
    bool outlined = false;
    shows.values.reserve(static_cast<std::size_t>(gridSquares));
    for (const int value : gridValues(state)) {
        shows.values.push_back(stencil ? value : value & 1);
        outlined = outlined || (value & 1) == 1;
    }
    if (!stencil && !outlined) {
        shows.values.clear();
    }
    return shows;
}

}  // namespace

WindowShows windowShows(const ExplorerState& state)
{
    // The title weighs each change by the state without it against the
    // state itself, which it asks for again each time: the last two
    // answers are kept, the one asked for least lately given up.
    struct Kept {
        bool held = false;
        ExplorerState state;
        WindowShows shows{};
    };
    static Kept kept[2];
    static int older = 0;
    for (int i = 0; i < 2; ++i) {
        if (kept[i].held && kept[i].state == state) {
            older = 1 - i;
            return kept[i].shows;
        }
    }
    Kept& fresh = kept[older];
    fresh = {true, state, windowShowsAfresh(state)};
    older = 1 - older;
    return fresh.shows;
}
