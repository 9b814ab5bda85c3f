#include <GL/glu.h>

#include "scene/scene.h"

void reshape(int width, int height)
{
    if (height == 0) {
        height = 1;
    }
    aspect = static_cast<float>(width * 1.0 / height);
    glViewport(0, 0, width, height);
    buildStencilMask();
}

void loadMaskGrid()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, maskGridSize, 0, maskGridSize);
    glMatrixMode(GL_MODELVIEW);
}

void buildStencilMask()
{
    // The stencil test stays on for the rest of the process; both passes
    // only change its function.
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);

    // Replace on every outcome, so that stale depth from the last frame
    // cannot keep a fragment of a cell out of the mask.
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);

    loadMaskGrid();
    drawMaskCells();
}

void drawMaskCells()
{
    for (int i = 0; i < maskGridSize; i += 2) {
        for (int j = 0; j < maskGridSize; j += 2) {
            glLoadIdentity();
            glTranslatef(static_cast<float>(i), static_cast<float>(j), 0.0F);
            glRectf(0.0F, 0.0F, 1.0F, 1.0F);
        }
    }
    // The modelview is left at the last cell's translation: the next frame
    // places its lights through it.
}
