/*
 * Reads a window property into strings. Both entry points share one reader and differ in the
 * connection: one opens and closes its own, the other borrows the current GLX context's, so it
 * needs one current.
 */
#include "tests/x11_property.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

WindowProperty readProperty(Display* x11, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so at most 4096 bytes are read; items counts elements, which
    // are bytes only in format 8.
    XGetWindowProperty(x11, window, XInternAtom(x11, name, False), 0, 1024, False, AnyPropertyType,
                       &type, &format, &items, &after, &data);
    WindowProperty property;
    // A property the window lacks has type None, and both strings stay empty.
    if (type != None) {
        char* typeName = XGetAtomName(x11, type);
        property.type = typeName;
        XFree(typeName);
    }
    if (data != nullptr) {
        property.bytes.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return property;
}

}  // namespace

WindowProperty windowProperty(unsigned long window, const char* name)
{
    Display* x11 = XOpenDisplay(nullptr);
    if (x11 == nullptr) {
        // With no display the result is empty, just as for an absent property.
        return {};
    }
    WindowProperty property = readProperty(x11, window, name);
    XCloseDisplay(x11);
    return property;
}

WindowProperty currentWindowProperty(const char* name)
{
    return readProperty(glXGetCurrentDisplay(), glXGetCurrentDrawable(), name);
}
