#include <GL/freeglut_std.h>

#include "explore/explore.h"
#include "scene/scene.h"

namespace {

// A pass that is not shown still runs, with its colour and depth writes
// masked: the current normal, colour, matrices and stencil function it
// leaves, which the diamond and the next frame's lights depend on, stay the
// ordinary frame's. Under `t` it runs without the stencil test, which is on
// again after it, as the rest of the process expects.
void runPass(void (*pass)(), bool shown)
{
    if (!shown) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
    }
    if (explorer.testOff) {
        glDisable(GL_STENCIL_TEST);
    }
    pass();
    if (explorer.testOff) {
        glEnable(GL_STENCIL_TEST);
    }
    if (!shown) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
    }
}

// The lights as the program places them, through whatever modelview the last
// drawing left, or (`p`) as intended, where they are written.
void lighting()
{
    if (explorer.lightsAsIntended) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    setupLighting();
}

}  // namespace

void explorerCubePass()
{
    runPass(drawCubes, explorer.view != View::squarePass);
}

void explorerSquarePass()
{
    runPass(drawSquare, explorer.view != View::cubePass);
}

void exploreDisplay()
{
    applyMaskEdits();
    renderFrame(lighting, explorerCubePass, explorerSquarePass);
    if (explorer.view == View::stencil) {
        drawStencilView();
    } else if (explorer.view == View::depth) {
        drawDepthView();
    } else if (explorer.maskShown) {
        drawMaskOutlines();
    }
    if (explorer.lightMarkers) {
        drawLightMarkers();
    }
    // After the views: the depth view draws the cubes at the frame's spin.
    if (!explorer.paused) {
        advanceSpin();
    }
    glutSwapBuffers();
}

void exploreReshape(int width, int height)
{
    reshape(width, height);
    maskWritten();
}
