#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "explore/explore.h"
#include "scene/scene.h"
#include "scene/transform.h"

namespace {

// Flat colour over everything, whatever the depth buffer holds. What the
// overlay changes is put back as it was by endOverlay(): the next frame's
// lights and the diamond's colour depend on it. (With colour material on, a
// colour is also the material, hence the lighting attributes.)
void beginOverlay()
{
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

void endOverlay()
{
    glPopAttrib();
}

struct PixelSize {
    float width;
    float height;
};

// Window pixels as the projection, the identity as the modelview, for the
// marks drawn at a fixed size in pixels; endPixels() puts both back. Gives
// the window's size in pixels.
PixelSize beginPixels()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, viewport[2], 0.0, viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    return {static_cast<float>(viewport[2]), static_cast<float>(viewport[3])};
}

void endPixels()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// A light's marker, in pixels: a white square with a black rim and the
// light's number in black (0 for GL_LIGHT0, 1 for GL_LIGHT1), 3 x 5 blocks of
// `block` pixels.
constexpr float block = 3.0F;
constexpr float markerHalf = 13.5F;  // half the side of the square, rim included
constexpr float rim = 2.0F;
const char* const digits[2][5] = {
    {"###", "#.#", "#.#", "#.#", "###"},  // 0
    {".#.", "##.", ".#.", ".#.", "###"},  // 1
};
// An arrow towards a light out of view: its length from tip to base, and
// half its base.
constexpr float arrowLength = 14.0F;
constexpr float arrowHalfBase = 9.0F;

void drawMarker(float x, float y, int number)
{
    glColor3f(0.0F, 0.0F, 0.0F);
    glRectf(x - markerHalf, y - markerHalf, x + markerHalf, y + markerHalf);
    glColor3f(1.0F, 1.0F, 1.0F);
    const float inner = markerHalf - rim;
    glRectf(x - inner, y - inner, x + inner, y + inner);
    glColor3f(0.0F, 0.0F, 0.0F);
    const float left = x - 1.5F * block;
    const float top = y + 2.5F * block;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (digits[number][row][column] == '#') {
                const float x0 = left + static_cast<float>(column) * block;
                const float y0 = top - static_cast<float>(row + 1) * block;
                glRectf(x0, y0, x0 + block, y0 + block);
            }
        }
    }
}

// A black arrow whose tip is at (x, y), pointing along the unit (dx, dy):
// a quad with two corners at its tip, as the web layer draws only quads.
void drawArrow(float x, float y, float dx, float dy)
{
    const float baseX = x - dx * arrowLength;
    const float baseY = y - dy * arrowLength;
    glColor3f(0.0F, 0.0F, 0.0F);
    glBegin(GL_QUADS);
    glVertex2f(baseX + dy * arrowHalfBase, baseY - dx * arrowHalfBase);
    glVertex2f(x, y);
    glVertex2f(x, y);
    glVertex2f(baseX - dy * arrowHalfBase, baseY + dx * arrowHalfBase);
    glEnd();
}

}  // namespace

void drawStencilView()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    loadMaskGrid();
    glPushMatrix();
    glLoadIdentity();
    beginOverlay();
    // Two rectangles over the whole window through the stencil test, which
    // keeps the stencil buffer (the square pass left GL_KEEP): white where
    // it holds 1, black where it does not.
    glStencilFunc(GL_EQUAL, 1, 1);
    glColor3f(1.0F, 1.0F, 1.0F);
    glRectf(0.0F, 0.0F, maskGridSize, maskGridSize);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glColor3f(0.0F, 0.0F, 0.0F);
    glRectf(0.0F, 0.0F, maskGridSize, maskGridSize);
    endOverlay();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void drawMaskOutlines()
{
    const PixelSize window = beginPixels();
    const float width = window.width;
    const float height = window.height;
    beginOverlay();
    // A red band along the inside of each cell's edges, drawn only where the
    // stencil buffer holds 1: every cell that lets the diamond through is
    // outlined, whatever the frame shows in it.
    glStencilFunc(GL_EQUAL, 1, 1);
    glColor3f(1.0F, 0.0F, 0.0F);
    constexpr float band = 2.0F;
    constexpr auto cells = static_cast<float>(maskGridSize);
    for (int column = 0; column < maskGridSize; ++column) {
        const float x0 = std::round(width * static_cast<float>(column) / cells);
        const float x1 = std::round(width * static_cast<float>(column + 1) / cells);
        for (int row = 0; row < maskGridSize; ++row) {
            const float y0 = std::round(height * static_cast<float>(row) / cells);
            const float y1 = std::round(height * static_cast<float>(row + 1) / cells);
            glRectf(x0, y0, x1, y0 + band);
            glRectf(x0, y1 - band, x1, y1);
            glRectf(x0, y0, x0 + band, y1);
            glRectf(x1 - band, y0, x1, y1);
        }
    }
    endOverlay();
    endPixels();
}

void drawLightMarkers()
{
    // Where GL holds the lights, in eye space: this frame's lighting set-up
    // placed them through the modelview it found.
    GLfloat lights[2][4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, lights[0]);
    glGetLightfv(GL_LIGHT1, GL_POSITION, lights[1]);
    // Through the cubes' perspective, which holds the camera, to the window.
    GLfloat projection[16];
    cubesProjection(projection);

    const PixelSize window = beginPixels();
    const float width = window.width;
    const float height = window.height;
    beginOverlay();
    glDisable(GL_STENCIL_TEST);
    for (int i = 0; i < 2; ++i) {
        const std::array<float, 4> clip =
            transformed(projection, std::array<float, 4>{lights[i][0], lights[i][1], lights[i][2],
                                                         lights[i][3]});
        // From the window's centre towards the light; behind the camera the
        // projection turns the direction round.
        const float w = std::abs(clip[3]) > 1e-6F ? clip[3] : 1e-6F;
        float dx = clip[0] / w * width / 2.0F;
        float dy = clip[1] / w * height / 2.0F;
        if (w < 0.0F) {
            dx = -dx;
            dy = -dy;
        }
        const float reachX = width / 2.0F - markerHalf;
        const float reachY = height / 2.0F - markerHalf;
        const bool inView =
            w > 0.0F && std::abs(dx) <= width / 2.0F && std::abs(dy) <= height / 2.0F;
        if (inView) {
            // Wholly inside the window, even at its edge.
            drawMarker(width / 2.0F + std::clamp(dx, -reachX, reachX),
                       height / 2.0F + std::clamp(dy, -reachY, reachY), i);
            continue;
        }
        // At the window's edge on the way there, with an arrow beyond it.
        const float length = std::max(std::hypot(dx, dy), 1e-6F);
        const float ux = dx / length;
        const float uy = dy / length;
        // The arrow's base clear of the marker's corners, whichever way it points.
        const float gap = markerHalf * std::sqrt(2.0F) + 2.0F;
        const float room = gap + arrowLength;
        const float fit =
            std::min(std::abs(ux) > 1e-6F ? (width / 2.0F - room) / std::abs(ux) : 1e9F,
                     std::abs(uy) > 1e-6F ? (height / 2.0F - room) / std::abs(uy) : 1e9F);
        const float x = width / 2.0F + ux * std::max(fit, 0.0F);
        const float y = height / 2.0F + uy * std::max(fit, 0.0F);
        drawMarker(x, y, i);
        drawArrow(x + ux * room, y + uy * room, ux, uy);
    }
    endOverlay();
    endPixels();
}
