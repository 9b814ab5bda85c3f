#include <GL/freeglut_std.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "explore/explore.h"
#include "explore/predict.h"
#include "scene/scene.h"

// The mask as the state describes it: the mask pass's calls and the cells
// flipped by hand. The display writes it when the stencil buffer holds
// something else, so that a key, a click, an address and an exercise all
// change the mask the same way.

namespace {

struct Cell {
    int column;
    int row;
};

bool dragging = false;
GridBits entered;  // the cells this drag has flipped

// What the stencil buffer holds: the mask pass it was written with (not at
// all while `valid` is false) and the cells flipped since.
struct Written {
    bool valid = false;
    ExplorerState pass;
    GridBits flipped;
};
Written written;
std::vector<IssuedCall> writtenCalls;

std::size_t indexOf(const Cell& cell)
{
    return squareIndex(cell.column, cell.row);
}

// The grid cell whose rectangle holds the pixel's centre, as the mask's cells
// are rasterised; false outside the window.
bool cellAt(int x, int y, Cell* cell)
{
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return false;
    }
    const int up = height - 1 - y;  // GL counts rows from the bottom
    cell->column = static_cast<int>((x + 0.5) * maskGridSize / width);
    cell->row = static_cast<int>((up + 0.5) * maskGridSize / height);
    return true;
}

void noteEdits()
{
    explorer.maskEdited = explorer.flipped.any();
}

void enter(int x, int y)
{
    Cell cell{};
    // While `e` clears the stencil buffer every frame, a flip would be gone
    // by the next one.
    if (explorer.erase || !cellAt(x, y, &cell) || entered[indexOf(cell)]) {
        return;
    }
    entered[indexOf(cell)] = true;
    explorer.flipped.flip(indexOf(cell));
    noteEdits();
    stateChanged();
    glutPostRedisplay();
}

void issue(std::string programs, Placement placement, std::string call)
{
    writtenCalls.push_back({"buildStencilMask", std::move(programs), placement, std::move(call)});
}

// The program's buildStencilMask with the state's calls in place of its
// own, each recorded beside the program's line.
void writeChangedMask(const ExplorerState& state)
{
    const ExplorerState programs;
    const std::string ops = stencilOpCall(programs.maskOp);
    const std::string cells = maskCellsCall(programs.maskPasses);
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, state.maskRef, 1);
    if (state.maskRef != programs.maskRef) {
        issue(maskFuncCall(programs.maskRef), Placement::instead, maskFuncCall(state.maskRef));
    }
    const GLenum gl = stencilOpRow(state.maskOp).gl;
    glStencilOp(gl, gl, gl);
    if (state.maskOp != programs.maskOp) {
        issue(ops, Placement::instead, stencilOpCall(state.maskOp));
    }
    // After the clear, which the write mask would hold back too.
    const bool masked = state.maskWriteMask != programs.maskWriteMask;
    if (masked) {
        glStencilMask(static_cast<GLuint>(state.maskWriteMask));
        issue(ops, Placement::after, stencilMaskCall(state.maskWriteMask));
    }
    loadMaskGrid();
    for (int pass = 0; pass < state.maskPasses; ++pass) {
        drawMaskCells();
    }
    if (state.maskPasses != programs.maskPasses) {
        issue(cells, Placement::instead, maskCellsCall(state.maskPasses));
    }
    // Every later clear, and the clicks, write all the bits again.
    if (masked) {
        glStencilMask(stencilMax);
        issue(cells, Placement::after, stencilMaskCall(stencilMax));
    }
}

// The state's mask pass, then the flips it asks for, made through the mask's
// projection; every matrix, switch and stencil setting is put back.
void writeMask(bool rewrite, const GridBits& toFlip)
{
    glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (rewrite) {
        writtenCalls.clear();
        if (programsMaskPass(explorer)) {
            buildStencilMask();
        } else {
            writeChangedMask(explorer);
        }
    }
    loadMaskGrid();
    glLoadIdentity();
    // Only the stencil buffer changes, and only its lowest bit: without the
    // write mask GL_INVERT would turn 0 and 1 into 255 and 254.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(1);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            if (toFlip[indexOf({column, row})]) {
                const auto x = static_cast<float>(column);
                const auto y = static_cast<float>(row);
                glRectf(x, y, x + 1.0F, y + 1.0F);
            }
        }
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPopAttrib();
}

}  // namespace

void pointerPressed(int x, int y)
{
    if (predictPointerPressed(x, y)) {
        return;
    }
    dragging = true;
    entered.reset();
    enter(x, y);
}

void pointerMoved(int x, int y)
{
    if (predictPointerMoved(x, y)) {
        return;
    }
    if (dragging) {
        enter(x, y);
    }
}

void pointerReleased()
{
    predictPointerReleased();
    dragging = false;
}

void askForTheProgramsMask()
{
    const ExplorerState programs;
    explorer.maskOp = programs.maskOp;
    explorer.maskRef = programs.maskRef;
    explorer.maskWriteMask = programs.maskWriteMask;
    explorer.maskPasses = programs.maskPasses;
    explorer.flipped.reset();
    noteEdits();
    // Written again by the next frame, before anything is drawn, even where
    // the state already is the program's: the buffer may have been cleared.
    written.valid = false;
}

void maskCleared()
{
    explorer.flipped.reset();
    noteEdits();
    written.valid = false;
}

void maskWritten()
{
    written = {true, ExplorerState(), GridBits()};
    writtenCalls.clear();
    explorer.flipped.reset();
    noteEdits();
    stateChanged();
}

const std::vector<IssuedCall>& maskCalls()
{
    return writtenCalls;
}

void applyMaskEdits()
{
    // The frame clears the stencil buffer itself.
    if (explorer.erase) {
        return;
    }
    const bool rewrite = !written.valid || !sameMaskPass(written.pass, explorer);
    const GridBits toFlip = rewrite ? explorer.flipped : explorer.flipped ^ written.flipped;
    if (!rewrite && toFlip.none()) {
        return;
    }
    writeMask(rewrite, toFlip);
    written = {true, explorer, explorer.flipped};
    noteEdits();
    stateChanged();
}
