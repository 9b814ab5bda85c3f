#include "explore/predict.h"

// The built-in exercises, from easy to hard: the program's own two passes,
// single comparisons, a reference of 0, the test off, the clearing, a mask
// edited by hand, and a value of 2 written by GL_INCR, read through a mask of
// 1 and of 3. Each sets up its state from the program's.

namespace {

using S = ExplorerState&;

// Cells flipped by hand: one open cell closed, two closed ones opened.
void editedMask(S s)
{
    s.flipped.set(squareIndex(4, 4));
    s.flipped.set(squareIndex(1, 1));
    s.flipped.set(squareIndex(6, 3));
    s.maskEdited = true;
}

// The mask pass run twice with GL_INCR: its cells hold 2; the square pass
// compares with 2.
void twoInTheCells(S s)
{
    s.maskOp = StencilOp::incr;
    s.maskPasses = 2;
    s.squareRef = 2;
}

}  // namespace

const std::vector<Exercise>& exercises()
{
    static const std::vector<Exercise> rows = {
        {"cubes", Pass::cubes, [](S) {}},
        {"square", Pass::square, [](S) {}},
        {"cubes-less", Pass::cubes, [](S s) { s.cubeTest = Comparison::less; }},
        {"square-gequal", Pass::square, [](S s) { s.squareTest = Comparison::gequal; }},
        {"square-ref-0", Pass::square, [](S s) { s.squareRef = 0; }},
        {"test-off", Pass::square, [](S s) { s.testOff = true; }},
        {"clearing", Pass::square, [](S s) { s.erase = true; }},
        {"edited-mask", Pass::square, editedMask},
        {"incr-mask-1", Pass::square, twoInTheCells},
        {"incr-mask-3", Pass::square,
         [](S s) {
             twoInTheCells(s);
             s.squareMask = 3;
         }},
    };
    return rows;
}

int exerciseCount()
{
    return static_cast<int>(exercises().size());
}
