/*
 * Checks where the two lights end up, which GL lighting state a frame leaves, and the shades that
 * result in the picture. The positions come from lastLight0 and lastLight1, which the harness
 * reads back just before each swap. A frame's lights depend on the matrix left by what was drawn
 * before it, so the number of frames since the last reshape matters. Tests that need steady
 * lighting draw one frame first and look at the second.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/scene.h"
#include "tests/harness.h"

namespace {

// The diamond is a square of side 3 standing on its anchor corner: its left corner is 3 / root 2,
// about 2.12, to the left and up, and its top 3 * root 2, about 4.24, straight up.
const float lightRoot2 = std::sqrt(2.0F);

class Lighting : public FreshScene<> {};

// GL returns the position in eye space, after the modelview transform, so x, y and z get a
// tolerance. The fourth component must be exactly 1, which makes it a light at a point and not a
// direction.
void expectPosition(const GLfloat* got, float x, float y)
{
    EXPECT_NEAR(got[0], x, 1e-4);
    EXPECT_NEAR(got[1], y, 1e-4);
    EXPECT_NEAR(got[2], 0.0F, 1e-4);
    EXPECT_EQ(got[3], 1.0F);
}

TEST_F(Lighting, LightsRideOnWhateverModelviewTheLastDrawingLeft)
{
    squareX = 1.0F;
    squareY = 2.0F;
    // Right after a resize the lights go through the last mask cell's
    // translation by (8, 8).
    drawFrame();
    // The lights sit at (3, 3) and (-3, -3) from the matrix's origin: 8 + 3 = 11 and 8 - 3 = 5.
    expectPosition(lastLight0, 11.0F, 11.0F);
    expectPosition(lastLight1, 5.0F, 5.0F);

    // From then on through the diamond's matrix of the frame before: light 0
    // on its top corner, light 1 as far below its anchor.
    squareX = 3.0F;
    drawFrame();
    // The diamond's matrix also turns by 45 degrees, which takes (3, 3) to (0, 4.24). With y at 2
    // the lights are at 6.24 and -2.24. Their x is still 1, the previous frame's squareX; the new
    // 3 shows one frame later.
    expectPosition(lastLight0, 1.0F, 2.0F + 3.0F * lightRoot2);
    expectPosition(lastLight1, 1.0F, 2.0F - 3.0F * lightRoot2);
    drawFrame();
    expectPosition(lastLight0, 3.0F, 2.0F + 3.0F * lightRoot2);
    expectPosition(lastLight1, 3.0F, 2.0F - 3.0F * lightRoot2);

    reshape(500, 500);
    drawFrame();
    expectPosition(lastLight0, 11.0F, 11.0F);
    expectPosition(lastLight1, 5.0F, 5.0F);
}

TEST_F(Lighting, StateAfterAFrame)
{
    drawFrame();
    for (const GLenum cap : {GL_LIGHTING, GL_COLOR_MATERIAL, GL_LIGHT0, GL_LIGHT1, GL_DEPTH_TEST,
                             GL_CULL_FACE, GL_STENCIL_TEST}) {
        EXPECT_TRUE(glIsEnabled(cap)) << std::hex << cap;
    }
    GLfloat value[4];
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    EXPECT_EQ(value[0], 20.0F);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, value);
    EXPECT_EQ(std::vector<GLfloat>(value, value + 4), std::vector<GLfloat>({1, 1, 1, 1}));

    GLint face = 0;
    GLint parameter = 0;
    glGetIntegerv(GL_COLOR_MATERIAL_FACE, &face);
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &parameter);
    // With colour material on these parameters, glColor sets the ambient and diffuse reflectance;
    // the specular colour checked above does not follow it.
    EXPECT_EQ(face, GL_FRONT);
    EXPECT_EQ(parameter, GL_AMBIENT_AND_DIFFUSE);

    struct Colour {
        GLenum name;
        GLfloat rgb[3];
    };
    const Colour colours[] = {{GL_AMBIENT, {0.24725F, 0.1995F, 0.07F}},
                              {GL_DIFFUSE, {0.75164F, 0.60648F, 0.22648F}},
                              {GL_SPECULAR, {0.626281F, 0.555802F, 0.366065F}}};
    for (const GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        for (const Colour& c : colours) {
            glGetLightfv(light, c.name, value);
            for (int i = 0; i < 3; ++i) {
                EXPECT_FLOAT_EQ(value[i], c.rgb[i]) << light << " " << c.name << " " << i;
            }
        }
    }
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, value);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(value[i], colours[0].rgb[i]);
    }
}

// The fixed-function lighting equation for the diamond's green at one of its
// corners: pure green reflectance, normal (-1, 0, 0) turned by 45 degrees,
// both lights in the positions a steady frame gives them.
float diamondGreenAt(float x, float y)
{
    const float ambient = 0.1995F;
    const float diffuse = 0.60648F;
    const float normal[2] = {-1.0F / lightRoot2, -1.0F / lightRoot2};
    const float lights[2][2] = {{squareX, squareY + 3.0F * lightRoot2},
                                {squareX, squareY - 3.0F * lightRoot2}};
    // The ambient term enters three times, once here and once for each light: 3 * 0.1995 = 0.5985.
    float green = ambient;  // global ambient
    for (const float* light : lights) {
        green += ambient;
        const float dx = light[0] - x;
        const float dy = light[1] - y;
        const float length = std::hypot(dx, dy);
        // A light exactly on the corner has no direction, and dividing by its distance of 0 would
        // give NaN.
        if (length > 0.0F) {
            green += diffuse * std::max(0.0F, (normal[0] * dx + normal[1] * dy) / length);
        }
    }
    return std::min(green, 1.0F);
}

TEST_F(Lighting, DiamondIsLitWithTheCubesLastNormal)
{
    // The left corner sits in the cell at (2, 4), the anchor in the one at
    // (4, 2): the pixels nearest them carry those vertices' colours.
    squareX = 4.62F;
    squareY = 2.38F;
    drawFrame();
    const Picture picture = drawFrame();
    const float leftX = squareX - 3.0F / lightRoot2;
    const float leftY = squareY + 3.0F / lightRoot2;
    // At 50 pixels per unit the left corner falls at about (124.9, 225.1). The extra pixel in x,
    // and in y for the anchor, steps inside the diamond.
    const Rgb left =
        colourAt(picture, static_cast<int>(leftX * 50.0F) + 1, static_cast<int>(leftY * 50.0F));
    const Rgb anchor =
        colourAt(picture, static_cast<int>(squareX * 50.0F), static_cast<int>(squareY * 50.0F) + 1);
    EXPECT_EQ(left.r, 0);
    EXPECT_EQ(left.b, 0);
    // Light 0 is behind the normal at both corners. Light 1 adds 0.447 * 0.60648 at the left one,
    // for 0.87 or about 222; at the anchor it adds 0.707 * 0.60648, which passes 1 and is clamped
    // to 255.
    EXPECT_NEAR(left.g, 255.0F * diamondGreenAt(leftX, leftY), 4.0F);
    EXPECT_NEAR(anchor.g, 255.0F * diamondGreenAt(squareX, squareY), 4.0F);
    EXPECT_LT(left.g, anchor.g);
}

TEST_F(Lighting, FirstFrameAfterAResizeIsLitDifferently)
{
    // The same angle before each frame keeps the cubes in the same pose, so that the pictures can
    // be compared for their lighting.
    angle = 0.0F;
    const Picture afterResize = drawFrame();
    angle = 0.0F;
    const Picture steady = drawFrame();
    angle = 0.0F;
    const Picture steadyAgain = drawFrame();
    EXPECT_NE(afterResize.rgb, steady.rgb);
    EXPECT_EQ(steady.rgb, steadyAgain.rgb);
}

TEST_F(Lighting, MovingTheDiamondMovesTheShadingOnTheCubes)
{
    // The first frame leaves the diamond's matrix at the new place and the second is lit through
    // it. Only pixels with mask 0 are compared, where the diamond itself never shows.
    const auto cubesAt = [](float x, float y) {
        squareX = x;
        squareY = y;
        angle = 0.0F;
        drawFrame();
        angle = 0.0F;
        return pixelsWhereMask(drawFrame(), 0);
    };
    const auto start = cubesAt(0.0F, 0.0F);
    const auto moved = cubesAt(0.0F, 3.0F);
    EXPECT_NE(start, moved);
    EXPECT_EQ(cubesAt(0.0F, 0.0F), start);
}

}  // namespace
