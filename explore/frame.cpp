#include <GL/freeglut.h>

#include "explore/explore.h"
#include "scene/scene.h"

namespace {

// A pass that is not shown still runs, with its colour and depth writes
// masked: the current normal, colour, matrices and stencil function it
// leaves, which the diamond and the next frame's lights depend on, stay the
// ordinary frame's.
void runPass(void (*pass)(), bool shown)
{
    if (!shown) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
    }
    pass();
    if (!shown) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
    }
}

void cubePass()
{
    runPass(drawCubes, explorer.view != View::squarePass);
}

void squarePass()
{
    runPass(drawSquare, explorer.view != View::cubePass);
}

}  // namespace

void exploreDisplay()
{
    renderFrame(setupLighting, cubePass, squarePass);
    if (!explorer.paused) {
        advanceSpin();
    }
    if (explorer.view == View::stencil) {
        drawStencilView();
    }
    if (explorer.lightMarkers) {
        drawLightMarkers();
    }
    glutSwapBuffers();
}
