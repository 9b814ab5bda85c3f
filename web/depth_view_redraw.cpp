// The explorer's depth view in a page. WebGL can neither read nor sample the
// canvas's depth buffer, so the cube pass is drawn again, each fragment in the
// grey of its window depth, over black: the same greys the native program
// reads back.

#include <GL/gl.h>

#include "explore/explore.h"
#include "gl_webgl/fixed_function.h"
#include "scene/scene.h"

void drawDepthView()
{
    const DepthGreys greys = depthGreys();
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    // Black where nothing is drawn, as the cleared depth reads natively.
    loadMaskGrid();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glColor3f(0.0F, 0.0F, 0.0F);
    glRectf(0.0F, 0.0F, maskGridSize, maskGridSize);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);

    // The cube pass again over a cleared depth buffer, through the stencil
    // test as the frame drew it, so that the nearest fragment wins again.
    glClear(GL_DEPTH_BUFFER_BIT);
    setupProjection();
    setGreyFromDepth(true, greys.offset, greys.scale);
    explorerCubePass();
    setGreyFromDepth(false, 0.0F, 0.0F);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
