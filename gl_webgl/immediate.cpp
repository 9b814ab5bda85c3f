// GL 1.1's immediate mode on WebGL: the current colour and normal, quads
// gathered between glBegin and glEnd, and glRectf (all in the layer's state).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "gl_webgl/fixed_function.h"
#include "scene/transform.h"

namespace {

constexpr std::size_t split[6] = {0, 1, 2, 0, 2, 3};
constexpr std::size_t splitWhenClipped[6] = {0, 1, 3, 1, 2, 3};

}  // namespace

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    layer.colour[0] = red;
    layer.colour[1] = green;
    layer.colour[2] = blue;
    layer.colour[3] = 1.0F;
    // Colour material (front ambient and diffuse, the one mode this layer
    // draws) makes the material follow the colour, and the material keeps it:
    // the only place colour material is applied.
    if (layer.lighting.colourMaterial) {
        std::copy_n(layer.colour, 4, layer.lighting.front.ambient);
        std::copy_n(layer.colour, 4, layer.lighting.front.diffuse);
    }
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    layer.normal[0] = x;
    layer.normal[1] = y;
    layer.normal[2] = z;
}

// Quads alone: the one primitive the scene and the explorer draw.
void glBegin(GLenum mode)
{
    if (layer.immediate.inside) {
        recordError(GL_INVALID_OPERATION);
        return;
    }
    if (mode != GL_QUADS) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    layer.immediate.inside = true;
    layer.immediate.gathered.clear();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (!layer.immediate.inside) {
        return;
    }
    Vertex v{};
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    std::copy_n(layer.normal, 3, v.normal);
    std::copy_n(layer.colour, 4, v.colour);
    layer.immediate.gathered.push_back(v);
}

void glVertex2f(GLfloat x, GLfloat y)
{
    glVertex3f(x, y, 0.0F);
}

// Whether a vertex lies outside the clip volume, where a rasteriser must
// clip what it belongs to.
bool outsideClipVolume(const Vertex& v)
{
    const std::array<GLfloat, 4> position = {v.position[0], v.position[1], v.position[2], 1.0F};
    const std::array<GLfloat, 4> clip =
        transformed(currentProjection().data(), transformed(currentModelview().data(), position));
    return std::abs(clip[0]) > clip[3] || std::abs(clip[1]) > clip[3] ||
           std::abs(clip[2]) > clip[3];
}

void glEnd()
{
    Immediate& immediate = layer.immediate;
    if (!immediate.inside) {
        recordError(GL_INVALID_OPERATION);
        return;
    }
    immediate.inside = false;
    std::vector<Vertex>& gathered = immediate.gathered;
    std::vector<Vertex>& triangles = immediate.triangles;
    triangles.clear();
    // Which diagonal a quad's lit colours are interpolated along is the
    // implementation's choice, and it shows. Mesa, which draws the native
    // picture, takes (0, 1, 2) and (0, 2, 3), but (0, 1, 3) and (1, 2, 3)
    // for a primitive it has to clip; the same choice here makes the same
    // picture.
    const bool clipped = std::any_of(gathered.begin(), gathered.end(), outsideClipVolume);
    const std::size_t(&order)[6] = clipped ? splitWhenClipped : split;
    for (std::size_t q = 0; q + 3 < gathered.size(); q += 4) {
        std::transform(std::begin(order), std::end(order), std::back_inserter(triangles),
                       [&](std::size_t i) { return gathered[q + i]; });
    }
    drawTriangles(triangles);
}

// A quad of its own, which GL refuses inside the caller's glBegin/glEnd,
// leaving that primitive as it was.
void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2)
{
    if (layer.immediate.inside) {
        recordError(GL_INVALID_OPERATION);
        return;
    }
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x2, y1);
    glVertex2f(x2, y2);
    glVertex2f(x1, y2);
    glEnd();
}
