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
    if (state.testOff) {
        return Where::everywhere;
    }
    const ComparisonRow& test = comparisonRow(state.*passRow(pass).test);
    // With the buffer cleared every frame the cells hold 0 too.
    const bool cells = state.erase ? test.overZero : test.overOne;
    if (cells && test.overZero) {
        return Where::everywhere;
    }
    return cells ? Where::cells : test.overZero ? Where::outside : Where::nowhere;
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
        const ComparisonRow& test = comparisonRow(state.*pass.test);
        return passShown(state, pass.pass) && !state.testOff && test.overOne != test.overZero;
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
