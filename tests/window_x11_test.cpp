#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "app/title.h"
#include "tests/x11_property.h"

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
