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
// drawing left, or (`p`) as intended, where they are written. The lights are
// the step right after the frame's clear, so `e` clears the stencil buffer
// here, as a program does that adds GL_STENCIL_BUFFER_BIT to that clear.
void explorerLighting()
{
    if (explorer.erase) {
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    if (explorer.lightsAsIntended) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    setupLighting();
}

// A pass with the comparison `c` or `v` chose: the explorer's own
// glStencilFunc call, then the rest of the program's pass. With the
// program's comparison the program's own pass runs.
void passWithTest(Pass which, void (*pass)(), void (*afterTheTest)())
{
    const PassRow& row = passRow(which);
    if (explorer.*row.test == row.programs) {
        pass();
        return;
    }
    glStencilFunc(comparisonRow(explorer.*row.test).gl, 1, 1);
    afterTheTest();
}

void cubePassWithTest()
{
    passWithTest(Pass::cubes, drawCubes, drawCubesAfterTheTest);
}

void squarePassWithTest()
{
    passWithTest(Pass::square, drawSquare, drawSquareAfterTheTest);
}

}  // namespace

void explorerCubePass()
{
    // Stepping masks the steps after the one shown, as a view masks a pass.
    runPass(cubePassWithTest, passWrites(explorer, Pass::cubes));
}

void explorerSquarePass()
{
    runPass(squarePassWithTest, passWrites(explorer, Pass::square));
}

void exploreDisplay()
{
    applyMaskEdits();
    renderFrame(explorerLighting, explorerCubePass, explorerSquarePass);
    if (explorer.view == View::stencil) {
        drawStencilView();
    } else if (explorer.view == View::depth) {
        drawDepthView();
    }
    // The outlines are an overlay: over whichever view is on.
    if (explorer.maskShown) {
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
