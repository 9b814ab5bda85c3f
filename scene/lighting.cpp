#include <GL/gl.h>

#include "scene/scene.h"

namespace {

const GLfloat ambient[] = {0.24725F, 0.1995F, 0.07F, 1.0F};
const GLfloat diffuse[] = {0.75164F, 0.60648F, 0.22648F, 1.0F};
const GLfloat specular[] = {0.626281F, 0.555802F, 0.366065F, 1.0F};
const GLfloat materialSpecular[] = {1.0F, 1.0F, 1.0F, 1.0F};
const GLfloat light0Position[] = {3.0F, 3.0F, 0.0F, 1.0F};
const GLfloat light1Position[] = {-3.0F, -3.0F, 0.0F, 1.0F};

void setupLight(GLenum light, const GLfloat* position)
{
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, specular);
    glLightfv(light, GL_POSITION, position);
    glEnable(light);
}

}  // namespace

void setupLighting()
{
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

    // No matrix is selected or loaded here: the positions go through the
    // modelview that the previous drawing left, so the lights follow the
    // diamond one frame behind it.
    setupLight(GL_LIGHT0, light0Position);
    setupLight(GL_LIGHT1, light1Position);

    glMaterialfv(GL_FRONT, GL_SPECULAR, materialSpecular);
    glMateriali(GL_FRONT, GL_SHININESS, 20);
}
