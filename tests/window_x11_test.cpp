#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "explore/explore.h"
#include "platform/title.h"
#include "platform/window.h"
#include "support/x11_property.h"

namespace {

TEST(Title, WindowCarriesBothForms)
{
    const WindowProperty name = currentWindowProperty("WM_NAME");
    EXPECT_EQ(name.type, "STRING");
    EXPECT_EQ(name.bytes, windowTitle);
    const WindowProperty netName = currentWindowProperty("_NET_WM_NAME");
    EXPECT_EQ(netName.type, "UTF8_STRING");
    EXPECT_EQ(netName.bytes, u8"Tópicos em Computação Gráfica - Teste com STENCIL Buffer.");
}

// The explorer's title, after a key, in both forms, the UTF-8 one derived
// from the Latin-1 bytes.
TEST(Title, ExplorerStateShowsInBothForms)
{
    exploreKeyboard('s', 0, 0);
    exploreKeyboardUp('s', 0, 0);
    exploreKeyboard(' ', 0, 0);
    exploreKeyboardUp(' ', 0, 0);
    const std::string suffix = " [stencil buffer, paused]";
    const WindowProperty name = currentWindowProperty("WM_NAME");
    const WindowProperty netName = currentWindowProperty("_NET_WM_NAME");
    explorer = ExplorerState{};
    setWindowTitle(windowTitle);
    EXPECT_EQ(name.type, "STRING");
    EXPECT_EQ(name.bytes, windowTitle + suffix);
    EXPECT_EQ(netName.type, "UTF8_STRING");
    EXPECT_EQ(netName.bytes,
              u8"Tópicos em Computação Gráfica - Teste com STENCIL Buffer." + suffix);
    EXPECT_EQ(currentWindowProperty("_NET_WM_NAME").bytes,
              u8"Tópicos em Computação Gráfica - Teste com STENCIL Buffer.");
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

}  // namespace
