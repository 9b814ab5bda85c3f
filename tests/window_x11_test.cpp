#include <gtest/gtest.h>

// After gtest, whose names Xlib's macros (None, Bool) would otherwise take.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <string>

#include "explore/explore.h"
#include "platform/window.h"
#include "support/x11_property.h"
#include "tests/expected_title.h"
#include "texts.h"

namespace {

TEST(Title, WindowCarriesBothForms)
{
    const WindowProperty name = currentWindowProperty("WM_NAME");
    EXPECT_EQ(name.type, "STRING");
    EXPECT_EQ(name.bytes, windowTitle);
    const WindowProperty netName = currentWindowProperty("_NET_WM_NAME");
    EXPECT_EQ(netName.type, "UTF8_STRING");
    EXPECT_EQ(netName.bytes, utf8Title);
}

// The explorer's title, after a key, in both forms, the UTF-8 one derived
// from the Latin-1 bytes.
TEST(Title, ExplorerStateShowsInBothForms)
{
    exploreKeyboard('s', 0, 0);
    exploreKeyboardUp('s', 0, 0);
    exploreKeyboard('l', 0, 0);
    exploreKeyboardUp('l', 0, 0);
    const std::string suffix = " [stencil buffer, lights]";
    const WindowProperty name = currentWindowProperty("WM_NAME");
    const WindowProperty netName = currentWindowProperty("_NET_WM_NAME");
    explorer = ExplorerState{};
    setWindowTitle(windowTitle);
    EXPECT_EQ(name.type, "STRING");
    EXPECT_EQ(name.bytes, windowTitle + suffix);
    EXPECT_EQ(netName.type, "UTF8_STRING");
    EXPECT_EQ(netName.bytes, utf8Title + suffix);
    EXPECT_EQ(currentWindowProperty("_NET_WM_NAME").bytes, utf8Title);
}

TEST(StartUp, WindowAtTheScreensTopLeftCorner)
{
    EXPECT_EQ(glutGet(GLUT_WINDOW_X), 0);
    EXPECT_EQ(glutGet(GLUT_WINDOW_Y), 0);
}

TEST(Identity, WindowClassIsTheProgramsNameAndTheDemosClass)
{
    // The harness opens the window with "scene-tests" as the program name.
    const WindowProperty wmClass = currentWindowProperty("WM_CLASS");
    EXPECT_EQ(wmClass.type, "STRING");
    EXPECT_EQ(wmClass.bytes, std::string("scene-tests\0Stencil-demo\0", 25));
}

// Whose window it is, read back through Xlib as a window manager reads it:
// the process id as one CARDINAL, the machine's name as text.
TEST(Identity, WindowNamesItsProcessAndItsMachine)
{
    Display* x11 = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    ASSERT_NE(x11, nullptr);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x11, window, XInternAtom(x11, "_NET_WM_PID", False), 0, 2, False,
                       AnyPropertyType, &type, &format, &items, &after, &data);
    ASSERT_NE(data, nullptr) << "no _NET_WM_PID";
    EXPECT_EQ(type, XA_CARDINAL);
    EXPECT_EQ(format, 32);
    ASSERT_EQ(items, 1U);
    EXPECT_EQ(*reinterpret_cast<const long*>(data), static_cast<long>(getpid()));
    XFree(data);

    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    XTextProperty machine{};
    ASSERT_NE(XGetWMClientMachine(x11, window, &machine), 0) << "no WM_CLIENT_MACHINE";
    char* typeName = XGetAtomName(x11, machine.encoding);
    const std::string encoding = typeName;
    XFree(typeName);
    EXPECT_TRUE(encoding == "STRING" || encoding == "COMPOUND_TEXT") << encoding;
    EXPECT_EQ(machine.format, 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(machine.value), machine.nitems), host);
    XFree(machine.value);
}

}  // namespace
