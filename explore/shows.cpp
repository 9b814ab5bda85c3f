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
    const GridBits kept = squaresKept(state, pass);
    GridBits cells;
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            cells[squareIndex(column, row)] = stencilValueAt(state, column, row) != 0;
        }
    }
    if (kept.none()) {
        return Where::nowhere;
    }
    if (kept.all()) {
        return Where::everywhere;
    }
    return kept == cells ? Where::cells : kept == ~cells ? Where::outside : Where::some;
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
    return kind == other.kind && cubes == other.cubes && square == other.square &&
           switches == other.switches;
}

WindowShows windowShows(const ExplorerState& state)
{
    const bool colours = state.view != View::stencil && state.view != View::depth;
    // Every colour view shows yellow where no pass draws.
    WindowShows shows{colours ? View::frame : state.view,
                      passSeen(state, Pass::cubes),
                      passSeen(state, Pass::square),
                      {}};
    for (const SwitchRow& row : switchRows()) {
        shows.switches.push_back(row.seen != nullptr && row.seen(state));
    }
    return shows;
}
