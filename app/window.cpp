#include "app/window.h"

#include <GL/freeglut.h>

#include "app/handlers.h"
#include "app/title.h"

void openWindow(int* argc, char** argv)
{
    // The place and size first, so that the toolkit's -geometry, which
    // glutInit reads, can still override them.
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(500, 500);
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutCreateWindow(windowTitle);
    setWindowIdentity(*argc > 0 ? argv[0] : nullptr);
    startScene();
}
