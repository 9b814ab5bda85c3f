#include <GL/freeglut_std.h>
#include <GL/glu.h>

#include "scene/scene.h"

void initRenderState()
{
    glClearColor(1.0F, 1.0F, 0.0F, 1.0F);
    glShadeModel(GL_SMOOTH);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void renderFrame(void (*clear)(), void (*lighting)(), void (*cubePass)(), void (*squarePass)())
{
    clear();  // step: clear
    // Before any matrix is loaded, so that the lights are placed through the
    // modelview the last square pass (or mask rebuild) left.
    lighting();         // step: lights
    setupProjection();  // step: camera
    cubePass();         // step: cubes
    squarePass();       // step: square
}

void clearFrame()
{
    // The stencil buffer is left alone: the mask lives until the next resize.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void display()
{
    renderFrame(clearFrame, setupLighting, drawCubes, drawSquare);
    // After both cubes are drawn: a frame shows the spin it started with.
    advanceSpin();
    glutSwapBuffers();
}

void setupProjection()
{
    // The camera goes onto the projection matrix, which leaves modelview
    // space as the space the lights and cubes are placed in.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80.0, aspect, 0.01, 200.0);
    gluLookAt(0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}
