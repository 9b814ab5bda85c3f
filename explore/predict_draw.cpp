#include <GL/gl.h>

#include <cstddef>

#include "explore/predict.h"
#include "scene/scene.h"

// The prediction over the finished frame, in the mask's grid: each mark, the
// cursor and each verdict a ring of its own inside its square, apart from the
// others and from the square's edge, so that neither the cells' edges nor the
// middle of what the frame drew there is hidden. Every matrix, switch and
// colour is put back, as the other overlays do.

namespace {

struct Ring {
    float inset;  // from the square's edge, in squares
    float width;
};
constexpr Ring cursorRing{0.04F, 0.07F};
constexpr Ring verdictRing{0.13F, 0.06F};
constexpr Ring wrongRing{0.13F, 0.09F};
constexpr Ring markRing{0.25F, 0.05F};

void ring(int column, int row, const Ring& r)
{
    const float x0 = static_cast<float>(column) + r.inset;
    const float y0 = static_cast<float>(row) + r.inset;
    const float x1 = static_cast<float>(column + 1) - r.inset;
    const float y1 = static_cast<float>(row + 1) - r.inset;
    glRectf(x0, y0, x1, y0 + r.width);
    glRectf(x0, y1 - r.width, x1, y1);
    glRectf(x0, y0 + r.width, x0 + r.width, y1 - r.width);
    glRectf(x1 - r.width, y0 + r.width, x1, y1 - r.width);
}

// Right: green; marked but not drawn: red; drawn but not marked: magenta,
// the wrong ones wider.
void drawVerdicts()
{
    const GridBits drawn = squaresKept(explorer, prediction.asked);
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            const std::size_t at = squareIndex(column, row);
            const bool marked = prediction.marks[at];
            if (marked == drawn[at]) {
                glColor3f(0.0F, 0.6F, 0.0F);
                ring(column, row, verdictRing);
            } else {
                if (marked) {
                    glColor3f(0.9F, 0.0F, 0.0F);
                } else {
                    glColor3f(1.0F, 0.0F, 1.0F);
                }
                ring(column, row, wrongRing);
            }
        }
    }
}

}  // namespace

void drawPrediction()
{
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    loadMaskGrid();
    glPushMatrix();
    glLoadIdentity();
    if (prediction.revealed) {
        drawVerdicts();
    }
    glColor3f(0.1F, 0.3F, 1.0F);
    for (int column = 0; column < maskGridSize; ++column) {
        for (int row = 0; row < maskGridSize; ++row) {
            if (prediction.marks[squareIndex(column, row)]) {
                ring(column, row, markRing);
            }
        }
    }
    if (prediction.cursorShown) {
        // Black inside white, to show on every colour the frame has.
        glColor3f(1.0F, 1.0F, 1.0F);
        ring(prediction.cursorColumn, prediction.cursorRow, cursorRing);
        glColor3f(0.0F, 0.0F, 0.0F);
        ring(prediction.cursorColumn, prediction.cursorRow,
             {cursorRing.inset + 0.02F, cursorRing.width - 0.04F});
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
