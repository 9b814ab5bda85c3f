#include <GL/freeglut_std.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text.h"
#include "platform/utf8.h"
#include "platform/window.h"
#include "texts.h"

namespace {

void setUtf8WindowName(Display* x11, Window window, const std::string& utf8Name)
{
    // GLUT copies the Latin-1 bytes it was given into WM_NAME, which is
    // right; some releases also put them into _NET_WM_NAME labelled UTF-8,
    // where they would show garbled.
    const Atom name = XInternAtom(x11, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x11, "UTF8_STRING", False);
    XChangeProperty(x11, window, name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8Name.data()),
                    static_cast<int>(utf8Name.size()));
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

// Whose window it is: the process and the machine it runs on, which a
// window manager needs to offer to end a program that stops answering, and
// by which other programs find the window of a process. freeglut sets
// neither.
void setClientIdentity(Display* x11, Window window)
{
    // Format 32 goes through Xlib as longs.
    const long pid = getpid();
    XChangeProperty(x11, window, XInternAtom(x11, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) {
        return;
    }
    // A STRING, as ICCCM asks of WM_CLIENT_MACHINE (a host name is ASCII).
    char* names[] = {host};
    XTextProperty machine;
    if (XStringListToTextProperty(names, 1, &machine) != 0) {
        XSetWMClientMachine(x11, window, &machine);
        XFree(machine.value);
    }
}

// The display the toolkit will open: the last -display in argv, read as
// freeglut reads its options (-geometry takes a value too), else DISPLAY's
// (nullptr).
const char* displayAsked(int argc, char** argv)
{
    const char* name = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0) {
            name = argv[++i];
        } else if (std::strcmp(argv[i], "-geometry") == 0) {
            ++i;
        }
    }
    return name;
}

}  // namespace

bool windowSystemReachable(int argc, char** argv)
{
    const char* name = displayAsked(argc, argv);
    Display* x11 = XOpenDisplay(name);
    if (x11 != nullptr) {
        XCloseDisplay(x11);
        return true;
    }
    const char* shown = name != nullptr ? name : std::getenv("DISPLAY");
    const std::string said =
        shown != nullptr && *shown != '\0'
            ? fill(tr("no display", "stencil-demo: cannot open the X display \"{display}\", "
                                    "so it has no window to draw in."),
                   {{"display", printable(shown)}})
            : tr("no display", "stencil-demo: no X display is set (DISPLAY is empty), "
                               "so it has no window to draw in.");
    std::fprintf(stderr, "%s\n%s\n", said.c_str(),
                 tr("no display", "Without a display (over SSH, in a container), run it as "
                                  "scripts/run from its source folder: that starts it on a "
                                  "private X server and saves a picture of its window."));
    return false;
}

void wantedWindowSize(int* width, int* height)
{
    *width = desktopWindowSize;
    *height = desktopWindowSize;
}

void setWindowIdentity(const char* programName)
{
    Display* x11 = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (x11 == nullptr || window == None) {
        return;
    }
    setUtf8WindowName(x11, window, windowTitleUtf8);
    setWindowClass(x11, window, programName);
    setClientIdentity(x11, window);
    XFlush(x11);
}

void setWindowTitle(const char* latin1)
{
    glutSetWindowTitle(latin1);
    Display* x11 = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (x11 == nullptr || window == None) {
        return;
    }
    setUtf8WindowName(x11, window, utf8FromLatin1(latin1));
    XFlush(x11);
}

void reportHeldKeysAsPresses()
{
    // X repeats a held key as a release and a press, which freeglut passes
    // on as they come; asked for detectable auto-repeat, the server sends
    // the presses alone, and the one release when the key goes up.
    Display* x11 = glXGetCurrentDisplay();
    if (x11 != nullptr) {
        XkbSetDetectableAutoRepeat(x11, True, nullptr);
    }
}
