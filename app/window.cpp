#include "app/window.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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
    setUtf8WindowName();

    initRenderState();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(specialKeys);
    // Drawing from the idle handler too keeps frames coming back to back.
    glutIdleFunc(display);
}

void setUtf8WindowName()
{
    Display* x11 = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (x11 == nullptr || window == None) {
        return;
    }
    // GLUT copies the Latin-1 bytes it was given into WM_NAME, which is
    // right; some releases also put them into _NET_WM_NAME labelled UTF-8,
    // where they would show garbled.
    const Atom name = XInternAtom(x11, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x11, "UTF8_STRING", False);
    XChangeProperty(x11, window, name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(windowTitleUtf8.data()),
                    static_cast<int>(windowTitleUtf8.size() - 1));
    XFlush(x11);
}
