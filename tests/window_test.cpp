/*
 * Checks the window's title and what start-up leaves behind. Some values come from startUp,
 * recorded earlier around the first frame; the others are asked of GLUT and GL while the test
 * runs, so a GL context must already be current.
 */
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/expected_title.h"
#include "tests/harness.h"
#include "texts.h"

namespace {

TEST(Title, UsesOneByteForEachAccentedLetter)
{
    // ISO 8859-1, as WM_NAME carries it: ó, ç, ã and á are F3, E7, E3 and E1.
    EXPECT_EQ(std::string(windowTitle), latin1Title);
    EXPECT_STREQ(windowTitleUtf8, utf8Title.c_str());
}

TEST(StartUp, FirstEventIsAResizeAndThenAFrame)
{
    // 500 / 500 is exactly 1.0, so no tolerance is needed.
    EXPECT_EQ(startUp.aspectAtFirstFrame, 1.0F);
    EXPECT_TRUE(startUp.maskPresentAtFirstFrame);
}

TEST(StartUp, WindowAndBuffers)
{
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_WIDTH), 500);
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_HEIGHT), 500);
    EXPECT_EQ(startUp.firstPicture.width, 500);
    EXPECT_EQ(startUp.firstPicture.height, 500);
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    // One bit is enough for the mask's two values, 0 and 1.
    EXPECT_GE(bits, 1);
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    EXPECT_GE(bits, 16);
    GLboolean doubled = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubled);
    EXPECT_TRUE(doubled);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), std::vector<GLfloat>({1, 1, 0, 1}));
    GLint shade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    EXPECT_EQ(shade, GL_SMOOTH);
}

TEST(StartUp, UnknownArgumentsStayInTheArgumentVector)
{
    // The program's name and two unknown words make 3; the check is fatal because the lines below
    // index by that count.
    ASSERT_EQ(startUp.argcAfterInit, 3);
    EXPECT_STREQ(startUp.argvAfterInit[1], "--not-a-glut-option");
    EXPECT_STREQ(startUp.argvAfterInit[2], "word");
    EXPECT_EQ(startUp.argvAfterInit[3], nullptr);
}

}  // namespace
