#include "explore/explore.h"

// The explorer's views and switches, each once: the title, the page's
// address, its buttons' pressed states and the caption all come from here.
// The rows are in the title's and the address's order; a view or switch that
// is added gets a row here and, if it changes what a picture shows, a case in
// the caption's description of the picture (explore/describe.cpp).
const std::vector<StateWords>& stateWords()
{
    using S = const ExplorerState&;
    static const std::vector<StateWords> rows = {
        // The views, one of which is always on; "frame" is the program's.
        {[](S s) { return s.view == View::frame; }, "", "view=frame", "0", Clause::picture,
         "Both passes"},
        {[](S s) { return s.view == View::cubePass; }, "cube pass alone", "view=cubes", "1",
         Clause::picture, "The cube pass alone"},
        {[](S s) { return s.view == View::squarePass; }, "square pass alone", "view=square", "2",
         Clause::picture, "The square pass alone"},
        {[](S s) { return s.view == View::stencil; }, "stencil buffer", "view=stencil", "s",
         Clause::picture, "The stencil buffer"},
        {[](S s) { return s.view == View::depth; }, "depth buffer", "view=depth", "d",
         Clause::picture, "The depth buffer"},
        // The switches.
        {[](S s) { return s.testOff; }, "stencil test off", "notest", "t", Clause::making,
         "the stencil test off"},
        {[](S s) { return s.maskShown; }, "mask shown", "mask", "m", Clause::aside,
         "the open cells outlined in red"},
        // (A click's cells are no address's: they have no key.)
        {[](S s) { return s.maskEdited; }, "mask edited", "", "", Clause::aside,
         "cells flipped by hand"},
        {[](S s) { return s.paused; }, "paused", "paused", " ", Clause::aside, "the spin paused"},
        {[](S s) { return s.lightMarkers; }, "lights", "lights", "l", Clause::aside,
         "the lights marked"},
        {[](S s) { return s.lightsAsIntended; }, "lights as intended", "intended", "p",
         Clause::aside, "the lights placed as intended"},
    };
    return rows;
}
