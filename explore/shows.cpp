#include <algorithm>

#include "explore/explore.h"

// Which passes each state's frame draws and its window shows, decided once
// for the frame (explore/display.cpp), the title and the caption.

bool passRan(int step, Pass pass)
{
    if (step == 0) {
        return true;
    }
    const std::vector<FrameStep>& steps = frameSteps();
    const PassRun runs = pass == Pass::cubes ? PassRun::cubes : PassRun::square;
    for (std::size_t i = 0; i < steps.size() && static_cast<int>(i) < step; ++i) {
        if (steps[i].runs == runs) {
            return true;
        }
    }
    return false;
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

namespace {

Where seen(const ExplorerState& state, Pass pass)
{
    return passShown(state, pass) ? passDraws(state, pass) : Where::nowhere;
}

// Whether the stencil values change what some part of the window shows:
// the stencil view, the outlines, or a pass that draws differently over 0
// and over 1.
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

}  // namespace

bool WindowShows::operator==(const WindowShows& other) const
{
    return kind == other.kind && cubes == other.cubes && square == other.square &&
           stencilCleared == other.stencilCleared && outlines == other.outlines &&
           markers == other.markers && lightsMoved == other.lightsMoved &&
           editedCells == other.editedCells && spinHeld == other.spinHeld;
}

WindowShows windowShows(const ExplorerState& state)
{
    WindowShows shows{};
    const bool colours = state.view != View::stencil && state.view != View::depth;
    // Every colour view shows yellow where no pass draws.
    shows.kind = colours ? View::frame : state.view;
    shows.cubes = seen(state, Pass::cubes);
    shows.square = seen(state, Pass::square);
    // What the clearing does to the passes is in where they draw.
    shows.stencilCleared = state.erase && state.view == View::stencil;
    // The outlines are drawn where the stencil holds 1: none while it is cleared.
    shows.outlines = state.maskShown && !state.erase;
    shows.markers = state.lightMarkers;
    // The lights light what is drawn, and the markers stand where they are.
    shows.lightsMoved =
        state.lightsAsIntended &&
        (state.lightMarkers ||
         (colours && (shows.cubes != Where::nowhere || shows.square != Where::nowhere)));
    shows.editedCells = state.maskEdited && !state.erase && stencilSeen(state);
    shows.spinHeld = state.paused && shows.cubes != Where::nowhere;
    return shows;
}
