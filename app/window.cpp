#include "app/window.h"

#include <GL/freeglut.h>

#include "app/keyboard.h"
#include "app/title.h"
#include "scene/scene.h"

void openWindow(int* argc, char** argv)
{
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(500, 500);
    glutCreateWindow(windowTitle);
    setWindowIdentity(*argc > 0 ? argv[0] : nullptr);

    initRenderState();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialKeys);
    // Drawing from the idle handler too keeps frames coming back to back.
    glutIdleFunc(display);
}
