#include <GL/gl.h>

#include "scene/scene.h"

void drawSquare()
{
    glStencilFunc(GL_EQUAL, 1, 1);
    drawSquareAfterTheTest();
}

void drawSquareAfterTheTest()
{
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    // The same grid as the mask, so the diamond lines up with the cells
    // whatever the window's size.
    loadMaskGrid();
    glLoadIdentity();

    glDisable(GL_DEPTH_TEST);
    // No normal of its own: the diamond is lit with the cube's last one.
    glColor3f(0.0F, 1.0F, 0.0F);
    glTranslatef(squareX, squareY, 0.0F);
    glRotatef(45.0F, 0.0F, 0.0F, 1.0F);
    glRectf(0.0F, 0.0F, 3.0F, 3.0F);
    glEnable(GL_DEPTH_TEST);
    // The modelview stays as it is: the next frame's lights ride on it.
}
