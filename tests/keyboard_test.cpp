/*
 * Passes key codes straight to the scene's key handlers and checks what they do to squareX and
 * squareY, the diamond's position, or to the process. The fixture resets the scene around each
 * test, so expected positions count from (0, 0) unless a test sets its own start. Some tests then
 * draw a frame, to see that the new position reaches the picture. The death tests run the handler
 * in a child process, where it may exit.
 */
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/keyboard.h"
#include "scene/scene.h"
#include "tests/harness.h"

namespace {

class Keys : public FreshScene<> {};

struct Arrow {
    int key;
    float x;
    float y;
};

// GLUT numbers the arrows 100 to 103 in this table's order: GLUT_KEY_RIGHT is 102 and gives index
// 2. Pass only those four keys, since no other has an entry.
std::string arrowName(int key)
{
    const char* const names[] = {"Left", "Up", "Right", "Down"};
    return names[key - GLUT_KEY_LEFT];
}

// So that a failure names its case, not its bytes.
void PrintTo(const Arrow& a, std::ostream* out)
{
    *out << arrowName(a.key) << " from (1, 1) to (" << a.x << ", " << a.y << ")";
}

class OneArrow : public FreshScene<::testing::TestWithParam<Arrow>> {};

TEST_P(OneArrow, MovesOnlyItsOwnCoordinateByAStep)
{
    squareX = 1.0F;
    squareY = 1.0F;
    specialKeys(GetParam().key, 123, 45);
    EXPECT_EQ(squareX, GetParam().x);
    EXPECT_EQ(squareY, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Arrows, OneArrow,
                         ::testing::Values(Arrow{GLUT_KEY_LEFT, 1.0F - 0.2F, 1.0F},
                                           Arrow{GLUT_KEY_UP, 1.0F, 1.0F + 0.2F},
                                           Arrow{GLUT_KEY_RIGHT, 1.0F + 0.2F, 1.0F},
                                           Arrow{GLUT_KEY_DOWN, 1.0F, 1.0F - 0.2F}),
                         [](const auto& info) { return arrowName(info.param.key); });

// Rounding after each step lands five steps of 0.2F exactly on 1, where the unrounded sum would be
// about 1.000000015. The way back rounds differently and ends at 2 to the power -25, about 3e-8,
// instead of 0.
TEST_F(Keys, StepsAreRoundedToSinglePrecision)
{
    for (int i = 0; i < 5; ++i) {
        specialKeys(GLUT_KEY_RIGHT, 0, 0);
    }
    EXPECT_EQ(squareX, 1.0F);
    for (int i = 0; i < 5; ++i) {
        specialKeys(GLUT_KEY_LEFT, 0, 0);
    }
    EXPECT_EQ(squareX, std::ldexp(1.0F, -25));
    EXPECT_EQ(squareY, 0.0F);
}

// Checked after each key: two keys that moved the diamond and back would
// pass a check made after all of them.
TEST_F(Keys, OtherSpecialKeysAreIgnored)
{
    // 99 and 104 are the codes on either side of the arrows' 100 to 103.
    for (const int key : {GLUT_KEY_F1, GLUT_KEY_F12, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN,
                          GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT, 0, 99, 104, -1, 1000}) {
        specialKeys(key, 0, 0);
        EXPECT_EQ(squareX, 0.0F) << key;
        EXPECT_EQ(squareY, 0.0F) << key;
    }
}

TEST_F(Keys, NoBoundsAndTheDiamondComesBack)
{
    for (int i = 0; i < 100; ++i) {
        specialKeys(GLUT_KEY_LEFT, 0, 0);
    }
    EXPECT_LT(squareX, -19.9F);
    Picture picture = drawFrame();
    for (int y = 0; y < picture.height; y += 7) {
        for (int x = 0; x < picture.width; x += 7) {
            ASSERT_FALSE(isDiamond(colourAt(picture, x, y)));
        }
    }
    for (int i = 0; i < 100; ++i) {
        specialKeys(GLUT_KEY_RIGHT, 0, 0);
    }
    // Rounding errors on the way out and back need not cancel, hence the tolerance.
    EXPECT_NEAR(squareX, 0.0F, 1e-4F);
    picture = drawFrame();
    EXPECT_NEAR(diamondCoverage(picture, 0, 0), 0.5, 0.02);
}

TEST_F(Keys, NextFrameDrawsTheDiamondWhereTheKeysPutIt)
{
    EXPECT_TRUE(isDiamond(colourAt(drawFrame(), 5, 40)));
    for (int i = 0; i < 5; ++i) {
        specialKeys(GLUT_KEY_RIGHT, 0, 0);
    }
    specialKeys(GLUT_KEY_UP, 0, 0);
    const Picture picture = drawFrame();
    // The anchor is now at (1, 0.2). Pixel (5, 40), about (0.1, 0.8) in scene units, is left of
    // the diamond; pixel (45, 45), about (0.9, 0.9), is inside it.
    EXPECT_TRUE(isYellow(colourAt(picture, 5, 40)));
    EXPECT_TRUE(isDiamond(colourAt(picture, 45, 45)));
    EXPECT_EQ(countPictureFaults(picture, squareX, squareY), 0);
}

using KeysDeathTest = Keys;

TEST_F(KeysDeathTest, EscapeEndsTheProcessWithStatusZero)
{
    EXPECT_EXIT(keyboard(27, 10, 10), ::testing::ExitedWithCode(0), "");
}

TEST_F(KeysDeathTest, NoOtherCharacterEndsTheProcess)
{
    // Every character but Escape goes through the handler; only the final
    // exit with its own status may end the child.
    EXPECT_EXIT(
        {
            for (int key = 0; key < 256; ++key) {
                if (key != 27) {
                    // The loop counts in an int because an unsigned char would wrap after 255 and
                    // never reach 256.
                    keyboard(static_cast<unsigned char>(key), 0, 0);
                }
            }
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(Keys, CharactersLeaveTheDiamondAlone)
{
    for (const unsigned char key : {'q', 'Q', ' ', '\r', 'a'}) {
        keyboard(key, 0, 0);
    }
    EXPECT_EQ(squareX, 0.0F);
    EXPECT_EQ(squareY, 0.0F);
}

}  // namespace
