/*
 * Ends the program on Escape and moves the diamond by changing squareX and squareY, which the
 * scene shares.
 */
#include "platform/keyboard.h"

#include <GL/freeglut_std.h>

#include <cstdlib>

#include "scene/scene.h"

namespace {

constexpr unsigned char escapeKey = 27;
constexpr float step = 0.2F;

}  // namespace

void keyboard(unsigned char key, int /*x*/, int /*y*/)
{
    if (key == escapeKey) {
        // The standard glutMainLoop never returns, so the exit happens here.
        std::exit(0);
    }
}

// Positions are not clamped here.
void specialKeys(int key, int /*x*/, int /*y*/)
{
    switch (key) {
    case GLUT_KEY_LEFT:
        squareX -= step;
        break;
    case GLUT_KEY_UP:
        squareY += step;
        break;
    case GLUT_KEY_RIGHT:
        squareX += step;
        break;
    case GLUT_KEY_DOWN:
        squareY -= step;
        break;
    default:
        break;
    }
}
