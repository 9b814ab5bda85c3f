#include <GL/gl.h>

#include "explore/explore.h"
#include "scene/scene.h"

namespace {

// Half the side of a light's marker and of its white centre, in the units
// of the space the lights and cubes stand in.
constexpr float markerSize = 0.2F;
constexpr float markerCentre = 0.12F;

// Flat colour over everything, whatever the depth buffer holds. What the
// overlay changes is put back as it was by endOverlay(): the next frame's
// lights and the diamond's colour depend on it. (With colour material on, a
// colour is also the material, hence the lighting attributes.)
void beginOverlay()
{
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

void endOverlay()
{
    glPopAttrib();
}

}  // namespace

void drawStencilView()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    loadMaskGrid();
    glPushMatrix();
    glLoadIdentity();
    beginOverlay();
    // Two rectangles over the whole window through the stencil test, which
    // keeps the stencil buffer (the square pass left GL_KEEP): white where
    // it holds 1, black where it does not.
    glStencilFunc(GL_EQUAL, 1, 1);
    glColor3f(1.0F, 1.0F, 1.0F);
    glRectf(0.0F, 0.0F, 10.0F, 10.0F);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glColor3f(0.0F, 0.0F, 0.0F);
    glRectf(0.0F, 0.0F, 10.0F, 10.0F);
    endOverlay();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void drawLightMarkers()
{
    // Where GL holds the lights, in eye space: this frame's lighting set-up
    // placed them through the modelview the last frame left.
    GLfloat lights[2][4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, lights[0]);
    glGetLightfv(GL_LIGHT1, GL_POSITION, lights[1]);

    // The cubes' perspective, and eye space as modelview space, as the cube
    // pass draws in it.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    setupProjection();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    beginOverlay();
    glStencilFunc(GL_ALWAYS, 1, 1);
    for (const GLfloat* light : lights) {
        glLoadIdentity();
        glTranslatef(light[0] / light[3], light[1] / light[3], light[2] / light[3]);
        glColor3f(0.0F, 0.0F, 0.0F);
        glRectf(-markerSize, -markerSize, markerSize, markerSize);
        glColor3f(1.0F, 1.0F, 1.0F);
        glRectf(-markerCentre, -markerCentre, markerCentre, markerCentre);
    }
    endOverlay();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
