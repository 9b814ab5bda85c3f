#include "explore/explore.h"

namespace {

template <GLenum test> bool cubeTestIs(const ExplorerState& state)
{
    return state.cubeTest == test;
}

template <GLenum test> bool squareTestIs(const ExplorerState& state)
{
    return state.squareTest == test;
}

}  // namespace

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
        // The passes' comparisons, in GL's order, each by the presses of `c`
        // or `v` that give it (eight give the program's own again). Their
        // clauses say what the comparison keeps, in explore/describe.cpp.
        {cubeTestIs<GL_NEVER>, "cube pass test GL_NEVER", "cubetest=never", "ccc", Clause::making,
         ""},
        {cubeTestIs<GL_LESS>, "cube pass test GL_LESS", "cubetest=less", "cccc", Clause::making,
         ""},
        {cubeTestIs<GL_EQUAL>, "cube pass test GL_EQUAL", "cubetest=equal", "ccccc", Clause::making,
         ""},
        {cubeTestIs<GL_LEQUAL>, "cube pass test GL_LEQUAL", "cubetest=lequal", "cccccc",
         Clause::making, ""},
        {cubeTestIs<GL_GREATER>, "cube pass test GL_GREATER", "cubetest=greater", "ccccccc",
         Clause::making, ""},
        {cubeTestIs<GL_NOTEQUAL>, "cube pass test GL_NOTEQUAL", "cubetest=notequal", "cccccccc",
         Clause::making, ""},
        {cubeTestIs<GL_GEQUAL>, "cube pass test GL_GEQUAL", "cubetest=gequal", "c", Clause::making,
         ""},
        {cubeTestIs<GL_ALWAYS>, "cube pass test GL_ALWAYS", "cubetest=always", "cc", Clause::making,
         ""},
        {squareTestIs<GL_NEVER>, "square pass test GL_NEVER", "squaretest=never", "vvvvvv",
         Clause::making, ""},
        {squareTestIs<GL_LESS>, "square pass test GL_LESS", "squaretest=less", "vvvvvvv",
         Clause::making, ""},
        {squareTestIs<GL_EQUAL>, "square pass test GL_EQUAL", "squaretest=equal", "vvvvvvvv",
         Clause::making, ""},
        {squareTestIs<GL_LEQUAL>, "square pass test GL_LEQUAL", "squaretest=lequal", "v",
         Clause::making, ""},
        {squareTestIs<GL_GREATER>, "square pass test GL_GREATER", "squaretest=greater", "vv",
         Clause::making, ""},
        {squareTestIs<GL_NOTEQUAL>, "square pass test GL_NOTEQUAL", "squaretest=notequal", "vvv",
         Clause::making, ""},
        {squareTestIs<GL_GEQUAL>, "square pass test GL_GEQUAL", "squaretest=gequal", "vvvv",
         Clause::making, ""},
        {squareTestIs<GL_ALWAYS>, "square pass test GL_ALWAYS", "squaretest=always", "vvvvv",
         Clause::making, ""},
        {[](S s) { return s.erase; }, "stencil cleared every frame", "erase", "e", Clause::making,
         "the stencil buffer cleared with every frame (clicks flip nothing)"},
        // The switches.
        {[](S s) { return s.testOff; }, "stencil test off", "notest", "t", Clause::making,
         "the stencil test off"},
        {[](S s) { return s.maskShown; }, "mask shown", "mask", "m", Clause::aside,
         "the open cells outlined in red"},
        // (A click's cells are no address's: they have no key.)
        {[](S s) { return s.maskEdited; }, "mask edited", "", "", Clause::aside,
         "cells flipped by hand"},
        // Stepping holds the spin: there the pause goes without saying, and
        // only a spin let go is news.
        {[](S s) { return s.paused && s.step == 0; }, "paused", "paused", " ", Clause::aside,
         "the spin paused"},
        {[](S s) { return s.paused && s.step != 0; }, "", "", " ", Clause::aside, ""},
        {[](S s) { return !s.paused && s.step != 0; }, "spin on", "", "", Clause::aside,
         "the spin going on"},
        {[](S s) { return s.lightMarkers; }, "lights", "lights", "l", Clause::aside,
         "the lights marked"},
        {[](S s) { return s.lightsAsIntended; }, "lights as intended", "intended", "p",
         Clause::aside, "the lights placed as intended"},
        // The frame up to each of its steps (`.` from the whole frame), numbered
        // and named as in docs/how-it-works.md; last, so that an address's
        // step comes after the rest of its state. What the picture then
        // holds is describe.cpp's.
        {[](S s) { return s.step == 1; }, "step 1 of 5: the clear", "step=1", ".", Clause::making,
         "up to step 1 of 5, the clear, which clears the colour and depth and keeps the mask"},
        {[](S s) { return s.step == 2; }, "step 2 of 5: the lights", "step=2", "..", Clause::making,
         "up to step 2 of 5, the lights, placed through the modelview the last frame left, "
         "with nothing drawn yet"},
        {[](S s) { return s.step == 3; }, "step 3 of 5: the camera", "step=3", "...",
         Clause::making,
         "up to step 3 of 5, the camera, set on the projection matrix, with nothing drawn yet"},
        {[](S s) { return s.step == 4; }, "step 4 of 5: the cube pass", "step=4", "....",
         Clause::making, "up to step 4 of 5, the cube pass"},
        {[](S s) { return s.step == 5; }, "step 5 of 5: the square pass", "step=5", ".....",
         Clause::making, "up to step 5 of 5, the square pass, which ends the frame"},
    };
    return rows;
}
