#include <GL/freeglut_std.h>

#include "explore/explore.h"
#include "explore/predict.h"
#include "scene/scene.h"

namespace {

// A pass of the scene: its function, which begins with its comparison as the
// program writes it and ends with a call of the rest of the pass, which the
// explorer runs after a comparison of its own.
struct ScenePass {
    Pass pass;
    const char* name;
    void (*program)();
    void (*afterTheTest)();
    const char* afterTheTestCall;  // that call's line
};

const ScenePass cubesOfTheScene{Pass::cubes, "drawCubes", drawCubes, drawCubesAfterTheTest,
                                "drawCubesAfterTheTest();"};
const ScenePass squareOfTheScene{Pass::square, "drawSquare", drawSquare, drawSquareAfterTheTest,
                                 "drawSquareAfterTheTest();"};

// A pass with the comparison, reference and mask the keys chose: the explorer's own
// glStencilFunc call, in place of the program's, then the rest of the
// program's pass. With the program's comparison the program's own pass runs.
void passWithTest(const ScenePass& pass)
{
    const PassRow& row = passRow(pass.pass);
    const Comparison test = explorer.*row.test;
    const int ref = explorer.*row.ref;
    const int mask = explorer.*row.mask;
    if (programsPassTest(explorer, pass.pass)) {
        pass.program();
        return;
    }
    glStencilFunc(comparisonRow(test).gl, ref, static_cast<GLuint>(mask));
    issued(pass.name, stencilFuncCall(row.programs), Placement::instead,
           stencilFuncCall(test, ref, mask));
    pass.afterTheTest();
}

// A pass that is not shown still runs, with its colour and depth writes
// masked: the current normal, colour, matrices and stencil function it
// leaves, which the diamond and the next frame's lights depend on, stay the
// ordinary frame's. Under `t` it runs without the stencil test, which is on
// again after it, as the rest of the process expects.
void runPass(const ScenePass& pass, bool shown)
{
    if (!shown) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
    }
    if (explorer.testOff) {
        glDisable(GL_STENCIL_TEST);
        issued(pass.name, stencilFuncCall(passRow(pass.pass).programs), Placement::before,
               "glDisable(GL_STENCIL_TEST);");
    }
    passWithTest(pass);
    if (explorer.testOff) {
        glEnable(GL_STENCIL_TEST);
        issued(pass.name, pass.afterTheTestCall, Placement::after, "glEnable(GL_STENCIL_TEST);");
    }
    if (!shown) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
    }
}

// The frame's clear, and with `e` the stencil buffer's too, as a program
// does that adds GL_STENCIL_BUFFER_BIT to it: issued with the clear's step.
void explorerClear()
{
    clearFrame();
    if (explorer.erase) {
        glClear(GL_STENCIL_BUFFER_BIT);
        issued("clearFrame", "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);",
               Placement::after, "glClear(GL_STENCIL_BUFFER_BIT);");
    }
}

// The lights as the program places them, through whatever modelview the last
// drawing left, or (`p`) as intended, where they are written.
void explorerLighting()
{
    if (explorer.lightsAsIntended) {
        glMatrixMode(GL_MODELVIEW);
        issued("renderFrame", "lighting();", Placement::before, "glMatrixMode(GL_MODELVIEW);");
        glLoadIdentity();
        issued("renderFrame", "lighting();", Placement::before, "glLoadIdentity();");
    }
    setupLighting();
}

}  // namespace

void explorerCubePass()
{
    // Stepping masks the steps after the one shown, as a view masks a pass,
    // and a prediction the pass it asks about until the reveal.
    runPass(cubesOfTheScene, passWrites(explorer, Pass::cubes) && !passHeldBack(Pass::cubes));
}

void explorerSquarePass()
{
    runPass(squareOfTheScene, passWrites(explorer, Pass::square) && !passHeldBack(Pass::square));
}

void exploreDisplay()
{
    applyMaskEdits();
    startIssuing();
    renderFrame(explorerClear, explorerLighting, explorerCubePass, explorerSquarePass);
    endIssuing();
    if (explorer.view == View::stencil) {
        drawStencilView();
    } else if (explorer.view == View::depth) {
        drawDepthView();
    }
    // The outlines are an overlay: over whichever view is on.
    if (explorer.maskShown) {
        drawMaskOutlines();
    }
    if (prediction.on) {
        drawPrediction();
    }
    if (explorer.lightMarkers) {
        drawLightMarkers();
    }
    // After the views: the depth view draws the cubes at the frame's spin.
    if (!explorer.paused) {
        advanceSpin();
    }
    glutSwapBuffers();
    showWhatRan(explorer.step);
}

void exploreReshape(int width, int height)
{
    reshape(width, height);
    maskWritten();
    predictionResized();
}
