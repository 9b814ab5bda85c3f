#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

#include "app/title.h"
#include "app/window.h"

namespace {

void setUtf8WindowName(Display* x11, Window window)
{
    // GLUT copies the Latin-1 bytes it was given into WM_NAME, which is
    // right; some releases also put them into _NET_WM_NAME labelled UTF-8,
    // where they would show garbled.
    const Atom name = XInternAtom(x11, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x11, "UTF8_STRING", False);
    XChangeProperty(x11, window, name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(windowTitleUtf8.data()),
                    static_cast<int>(windowTitleUtf8.size() - 1));
}

void setWindowClass(Display* x11, Window window, const char* programName)
{
    // freeglut sets no WM_CLASS. Its two NUL-terminated strings are the
    // instance, the program's file name as ICCCM asks, and the class.
    const char* instance = "stencil-demo";
    if (programName != nullptr && *programName != '\0') {
        const char* slash = std::strrchr(programName, '/');
        instance = slash != nullptr ? slash + 1 : programName;
    }
    XChangeProperty(x11, window, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(instance),
                    static_cast<int>(std::strlen(instance) + 1));
    XChangeProperty(x11, window, XA_WM_CLASS, XA_STRING, 8, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(windowClass),
                    static_cast<int>(sizeof(windowClass)));
}

}  // namespace

void setWindowIdentity(const char* programName)
{
    Display* x11 = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (x11 == nullptr || window == None) {
        return;
    }
    setUtf8WindowName(x11, window);
    setWindowClass(x11, window, programName);
    XFlush(x11);
}
