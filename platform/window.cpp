#include "platform/window.h"

#include <GL/freeglut_std.h>

#include "platform/handlers.h"
#include "texts.h"

void openWindow(int* argc, char** argv)
{
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    // After glutInit on purpose: the window is always at the screen's
    // top-left corner, at the platform's size, whatever -geometry the toolkit
    // was given.
    glutInitWindowPosition(0, 0);
    int width = 0;
    int height = 0;
    wantedWindowSize(&width, &height);
    glutInitWindowSize(width, height);
    glutCreateWindow(windowTitle);
    setWindowIdentity(*argc > 0 ? argv[0] : nullptr);
    startScene();
}
