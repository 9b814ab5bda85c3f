#include "platform/window.h"

#include <GL/freeglut.h>

#include "platform/handlers.h"
#include "platform/title.h"

void openWindow(int* argc, char** argv)
{
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    // After glutInit on purpose: the window is always 500 x 500 at the
    // screen's top-left corner, whatever -geometry the toolkit was given.
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(500, 500);
    glutCreateWindow(windowTitle);
    setWindowIdentity(*argc > 0 ? argv[0] : nullptr);
    startScene();
}
