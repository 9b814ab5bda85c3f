#include "support/x11_property.h"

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

// A window may go away between listing and asking about it; that is an
// answer, not an error that should end the test.
int ignoreErrors(Display* /*x11*/, XErrorEvent* /*error*/)
{
    return 0;
}

// The process that made the window, as the window itself says: the program
// sets _NET_WM_PID on its window, and so does Wine on the windows of a
// Windows program. A window without one belongs to nobody we look for.
bool ownedBy(Display* x11, Window window, long pid)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x11, window, XInternAtom(x11, "_NET_WM_PID", False), 0, 1, False,
                       XA_CARDINAL, &type, &format, &items, &after, &data);
    if (data == nullptr) {
        return false;
    }
    // Xlib hands 32-bit items over as longs.
    const long named = items == 1 && format == 32 ? *reinterpret_cast<long*>(data) : -1;
    XFree(data);
    return named == pid;
}

}  // namespace

WindowProperty windowProperty(unsigned long window, const char* name)
{
    Display* x11 = XOpenDisplay(nullptr);
    if (x11 == nullptr) {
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

std::vector<unsigned long> viewableWindowsOf(long pid)
{
    std::vector<unsigned long> windows;
    Display* x11 = XOpenDisplay(nullptr);
    if (x11 == nullptr) {
        return windows;
    }
    const auto previous = XSetErrorHandler(ignoreErrors);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x11, DefaultRootWindow(x11), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(x11, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && ownedBy(x11, children[i], pid)) {
                windows.push_back(children[i]);
            }
        }
        XFree(children);
    }
    XSync(x11, False);
    XSetErrorHandler(previous);
    XCloseDisplay(x11);
    return windows;
}

unsigned long rootWindow()
{
    Display* x11 = XOpenDisplay(nullptr);
    if (x11 == nullptr) {
        return 0;
    }
    const Window root = DefaultRootWindow(x11);
    XCloseDisplay(x11);
    return root;
}
