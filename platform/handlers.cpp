#include "platform/handlers.h"

#include <GL/freeglut_std.h>

#include "platform/keyboard.h"
#include "scene/scene.h"

void startScene()
{
    initRenderState();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialKeys);
    // Drawing from the idle handler too keeps frames coming back to back.
    glutIdleFunc(display);
}
