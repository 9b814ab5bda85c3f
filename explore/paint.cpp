#include <GL/freeglut_std.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"

namespace {

struct Cell {
    int column;
    int row;
};

std::vector<Cell> toFlip;  // clicked since the last frame
bool restore = false;      // `r` since the last frame
bool dragging = false;
// Cell (column, row) at column * maskGridSize + row.
bool entered[maskGridSize * maskGridSize] = {};  // the cells this drag has flipped
bool flipped[maskGridSize * maskGridSize] = {};  // the cells that differ from the program's mask

int indexOf(const Cell& cell)
{
    return cell.column * maskGridSize + cell.row;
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

void enter(int x, int y)
{
    Cell cell{};
    // While `e` clears the stencil buffer every frame, a flip would be gone
    // by the next one.
    if (explorer.erase || !cellAt(x, y, &cell) || entered[indexOf(cell)]) {
        return;
    }
    entered[indexOf(cell)] = true;
    toFlip.push_back(cell);
    glutPostRedisplay();
}

void forgetFlips()
{
    std::fill(std::begin(flipped), std::end(flipped), false);
}

void noteEdits()
{
    explorer.maskEdited =
        std::any_of(std::begin(flipped), std::end(flipped), [](bool cell) { return cell; });
}

}  // namespace

void pointerPressed(int x, int y)
{
    dragging = true;
    std::fill(std::begin(entered), std::end(entered), false);
    enter(x, y);
}

void pointerMoved(int x, int y)
{
    if (dragging) {
        enter(x, y);
    }
}

void pointerReleased()
{
    dragging = false;
}

void askForTheProgramsMask()
{
    restore = true;
    toFlip.clear();
    // The next frame writes it, before anything is drawn.
    explorer.maskEdited = false;
}

void maskWritten()
{
    restore = false;
    toFlip.clear();
    forgetFlips();
    noteEdits();
    stateChanged();
}

void applyMaskEdits()
{
    if (!restore && toFlip.empty()) {
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (restore) {
        buildStencilMask();
        forgetFlips();
        restore = false;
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
    for (const Cell& cell : toFlip) {
        const auto column = static_cast<float>(cell.column);
        const auto row = static_cast<float>(cell.row);
        glRectf(column, row, column + 1.0F, row + 1.0F);
        flipped[indexOf(cell)] = !flipped[indexOf(cell)];
    }
    toFlip.clear();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPopAttrib();
    noteEdits();
    stateChanged();
}
