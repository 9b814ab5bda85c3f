#include "tests/x11_property.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

WindowProperty windowProperty(const char* name)
{
    Display* x11 = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x11, window, XInternAtom(x11, name, False), 0, 1024, False, AnyPropertyType,
                       &type, &format, &items, &after, &data);
    WindowProperty property;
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
