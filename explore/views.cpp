#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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

// The digits the light markers and the stencil view's labels are written
// in, 3 x 5 blocks each, top row first; every one fills its 3 x 5 box, so
// that a label's digits stand apart by the one block between them.
const char* const digits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

// A digit's blocks of `size` pixels, its box's top-left corner at (left, top).
void drawDigit(int digit, float left, float top, float size)
{
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (digits[digit][row][column] == '#') {
                const float x0 = left + static_cast<float>(column) * size;
                const float y0 = top - static_cast<float>(row + 1) * size;
                glRectf(x0, y0, x0 + size, y0 + size);
            }
        }
    }
}

// A light's marker, in pixels: a white square with a black rim and the
// light's number in black (0 for GL_LIGHT0, 1 for GL_LIGHT1), in blocks of
// `block` pixels.
constexpr float block = 3.0F;
constexpr float markerHalf = 13.5F;  // half the side of the square, rim included
constexpr float rim = 2.0F;
// An arrow towards a light out of view, from the marker's edge: a shaft and
// a head, clearly longer than wide so that it says its direction at any
// angle, black inside a white outline so that it shows on every view.
constexpr float arrowLength = 22.0F;  // from the marker's edge to the tip
constexpr float headLength = 12.0F;
constexpr float headHalfBase = 5.0F;
constexpr float shaftHalf = 2.0F;
constexpr float outline = 2.0F;

void drawMarker(float x, float y, int number)
{
    glColor3f(0.0F, 0.0F, 0.0F);
    glRectf(x - markerHalf, y - markerHalf, x + markerHalf, y + markerHalf);
    glColor3f(1.0F, 1.0F, 1.0F);
    const float inner = markerHalf - rim;
    glRectf(x - inner, y - inner, x + inner, y + inner);
    glColor3f(0.0F, 0.0F, 0.0F);
    drawDigit(number, x - 1.5F * block, y + 2.5F * block, block);
}

// The arrow's shaft and head, from `start` along the unit (dx, dy) to the
// tip at `length`, moved by (ox, oy): quads, as the web layer draws only
// quads (the head's has two corners at its tip).
void arrowShape(float x, float y, float dx, float dy, float length, float ox, float oy)
{
    const float tipX = x + dx * length + ox;
    const float tipY = y + dy * length + oy;
    const float baseX = tipX - dx * headLength;
    const float baseY = tipY - dy * headLength;
    glBegin(GL_QUADS);
    glVertex2f(x + ox + dy * shaftHalf, y + oy - dx * shaftHalf);
    glVertex2f(baseX + dy * shaftHalf, baseY - dx * shaftHalf);
    glVertex2f(baseX - dy * shaftHalf, baseY + dx * shaftHalf);
    glVertex2f(x + ox - dy * shaftHalf, y + oy + dx * shaftHalf);
    glVertex2f(baseX + dy * headHalfBase, baseY - dx * headHalfBase);
    glVertex2f(tipX, tipY);
    glVertex2f(tipX, tipY);
    glVertex2f(baseX - dy * headHalfBase, baseY + dx * headHalfBase);
    glEnd();
}

// An arrow from a marker at (x, y) along the unit (dx, dy): from under the
// marker, which is drawn over its start, to `arrowLength` beyond its edge.
// Its outline is the shape drawn white around it, moved by the outline's
// width each way.
void drawArrow(float x, float y, float dx, float dy)
{
    const float length = markerHalf / std::max(std::abs(dx), std::abs(dy)) + arrowLength;
    glColor3f(1.0F, 1.0F, 1.0F);
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i != 0 || j != 0) {
                arrowShape(x, y, dx, dy, length, outline * static_cast<float>(i),
                           outline * static_cast<float>(j));
            }
        }
    }
    glColor3f(0.0F, 0.0F, 0.0F);
    arrowShape(x, y, dx, dy, length, 0.0F, 0.0F);
}

// Each grid square that holds a value other than 0 and 1 gets the value
// written in it, in its colour's ink, centred, in blocks as large as fit
// with a block to spare on each side (none where not even one-pixel blocks
// fit); drawn through the stencil test with that value, so that a label
// never shows over another value.
void drawValueLabels(const std::vector<int>& present)
{
    const PixelSize window = beginPixels();
    beginOverlay();
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    constexpr auto cells = static_cast<float>(maskGridSize);
    constexpr int largest = 4;  // pixels a block
    for (int column = 0; column < maskGridSize; ++column) {
        const float x0 = std::round(window.width * static_cast<float>(column) / cells);
        const float x1 = std::round(window.width * static_cast<float>(column + 1) / cells);
        for (int row = 0; row < maskGridSize; ++row) {
            const int value = stencilValueAt(explorer, column, row);
            if (value == 0 || value == 1) {
                continue;
            }
            const float y0 = std::round(window.height * static_cast<float>(row) / cells);
            const float y1 = std::round(window.height * static_cast<float>(row + 1) / cells);
            const std::string text = std::to_string(value);
            const int across = 4 * static_cast<int>(text.size()) - 1;  // blocks, gaps included
            const int size = std::min(
                {static_cast<int>(x1 - x0) / (across + 2), static_cast<int>(y1 - y0) / 7, largest});
            if (size < 1) {
                continue;
            }
            const auto pixels = static_cast<float>(size);
            const float left =
                x0 + std::floor((x1 - x0 - pixels * static_cast<float>(across)) / 2.0F);
            const float top = y1 - std::floor((y1 - y0 - 5.0F * pixels) / 2.0F);
            const StencilColour colour = stencilColour(present, value);
            const float ink = colour.whiteInk ? 1.0F : 0.0F;
            glColor3f(ink, ink, ink);
            glStencilFunc(GL_EQUAL, value, stencilMax);
            for (std::size_t i = 0; i < text.size(); ++i) {
                drawDigit(text[i] - '0', left + static_cast<float>(4 * i) * pixels, top, pixels);
            }
        }
    }
    endOverlay();
    endPixels();
}

}  // namespace

void drawStencilView()
{
    const std::vector<int> present = stencilValuesPresent(explorer);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    loadMaskGrid();
    glPushMatrix();
    glLoadIdentity();
    beginOverlay();
    // Rectangles over the whole window through the stencil test, which
    // keeps the stencil buffer: black everywhere, then each value present
    // but 0 in its colour where the buffer holds it, all eight bits compared.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_ALWAYS, 0, stencilMax);
    glColor3f(0.0F, 0.0F, 0.0F);
    glRectf(0.0F, 0.0F, maskGridSize, maskGridSize);
    for (const int value : present) {
        if (value != 0) {
            const StencilColour colour = stencilColour(present, value);
            glColor3f(static_cast<float>(colour.r) / 255.0F, static_cast<float>(colour.g) / 255.0F,
                      static_cast<float>(colour.b) / 255.0F);
            glStencilFunc(GL_EQUAL, value, stencilMax);
            glRectf(0.0F, 0.0F, maskGridSize, maskGridSize);
        }
    }
    endOverlay();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    drawValueLabels(present);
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
    // Where each marker stands, and the way to its light when that is out of
    // view; the arrows first, so that no arrow covers a marker.
    struct Placed {
        float x;
        float y;
        float ux;
        float uy;
        bool arrow;
    };
    Placed placed[2];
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
            placed[i] = {width / 2.0F + std::clamp(dx, -reachX, reachX),
                         height / 2.0F + std::clamp(dy, -reachY, reachY), 0.0F, 0.0F, false};
            continue;
        }
        // At the window's edge on the way there, the arrow beyond it inside
        // the window, outline and all.
        const float length = std::max(std::hypot(dx, dy), 1e-6F);
        const float ux = dx / length;
        const float uy = dy / length;
        // (The outline reaches at most outline * sqrt(2) beyond the tip.)
        const float room =
            markerHalf / std::max(std::abs(ux), std::abs(uy)) + arrowLength + 1.5F * outline;
        const float fit = std::min(std::abs(ux) > 1e-6F ? width / 2.0F / std::abs(ux) : 1e9F,
                                   std::abs(uy) > 1e-6F ? height / 2.0F / std::abs(uy) : 1e9F) -
                          room;
        placed[i] = {width / 2.0F + ux * std::max(fit, 0.0F),
                     height / 2.0F + uy * std::max(fit, 0.0F), ux, uy, true};
    }
    for (const Placed& p : placed) {
        if (p.arrow) {
            drawArrow(p.x, p.y, p.ux, p.uy);
        }
    }
    for (int i = 0; i < 2; ++i) {
        drawMarker(placed[i].x, placed[i].y, i);
    }
    endOverlay();
    endPixels();
}
