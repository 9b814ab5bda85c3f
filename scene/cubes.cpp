#include <GL/gl.h>

#include "scene/scene.h"

namespace {

constexpr float spinStep = 2.0F;
constexpr float fullTurn = 360.0F;

void drawCube()
{
    glBegin(GL_QUADS);

    glNormal3f(0.0F, 0.0F, 1.0F);
    glVertex3f(-1.0F, -1.0F, 1.0F);
    glVertex3f(1.0F, -1.0F, 1.0F);
    glVertex3f(1.0F, 1.0F, 1.0F);
    glVertex3f(-1.0F, 1.0F, 1.0F);

    glNormal3f(0.0F, 0.0F, -1.0F);
    glVertex3f(-1.0F, -1.0F, -1.0F);
    glVertex3f(-1.0F, 1.0F, -1.0F);
    glVertex3f(1.0F, 1.0F, -1.0F);
    glVertex3f(1.0F, -1.0F, -1.0F);

    glNormal3f(0.0F, 1.0F, 0.0F);
    glVertex3f(-1.0F, 1.0F, -1.0F);
    glVertex3f(-1.0F, 1.0F, 1.0F);
    glVertex3f(1.0F, 1.0F, 1.0F);
    glVertex3f(1.0F, 1.0F, -1.0F);

    glNormal3f(0.0F, -1.0F, 0.0F);
    glVertex3f(-1.0F, -1.0F, -1.0F);
    glVertex3f(1.0F, -1.0F, -1.0F);
    glVertex3f(1.0F, -1.0F, 1.0F);
    glVertex3f(-1.0F, -1.0F, 1.0F);

    glNormal3f(1.0F, 0.0F, 0.0F);
    glVertex3f(1.0F, -1.0F, -1.0F);
    glVertex3f(1.0F, 1.0F, -1.0F);
    glVertex3f(1.0F, 1.0F, 1.0F);
    glVertex3f(1.0F, -1.0F, 1.0F);

    // Last on purpose: this normal stays current and is the one the
    // diamond of the square pass is lit with.
    glNormal3f(-1.0F, 0.0F, 0.0F);
    glVertex3f(-1.0F, -1.0F, -1.0F);
    glVertex3f(-1.0F, -1.0F, 1.0F);
    glVertex3f(-1.0F, 1.0F, 1.0F);
    glVertex3f(-1.0F, 1.0F, -1.0F);

    glEnd();
}

}  // namespace

void drawCubes()
{
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    drawCubesAfterTheTest();
}

void drawCubesAfterTheTest()
{
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glPushMatrix();
    placeCube(0);
    glColor3f(0.5F, 0.3F, 0.0F);
    drawCube();
    glPopMatrix();

    glLoadIdentity();

    glPushMatrix();
    placeCube(1);
    glColor3f(0.5F, 0.3F, 0.0F);
    drawCube();
    glPopMatrix();
}

void placeCube(int which)
{
    if (which == 0) {
        // The spinning cube, right of the centre.
        glTranslatef(1.0F, 0.0F, 0.0F);
        glRotatef(angle, 0.0F, 1.0F, 0.0F);
    } else {
        // The still one, behind it on the left.
        glTranslatef(-1.0F, 0.0F, -5.0F);
        glRotatef(45.0F, 0.0F, 1.0F, 0.0F);
    }
}

void advanceSpin()
{
    // Kept within one turn: a float that only grows stops changing at 2^25
    // and the cube would freeze. The picture is the same either way.
    angle += spinStep;
    if (angle >= fullTurn) {
        angle -= fullTurn;
    }
}
