// GL 1.1's immediate mode on WebGL: the current colour and normal, which
// outlive every glBegin/glEnd pair (the diamond is lit with the normal the
// cube left), quads gathered between glBegin and glEnd, and glRectf.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "scene/transform.h"
#include "web/fixed_function.h"

GLfloat currentColour[4] = {1.0F, 1.0F, 1.0F, 1.0F};
GLfloat currentNormal[3] = {0.0F, 0.0F, 1.0F};

namespace {

GLenum primitive = 0;
bool inside = false;
std::vector<Vertex> gathered;   // as given, between glBegin and glEnd
std::vector<Vertex> triangles;  // kept, so that frames allocate nothing

constexpr std::size_t split[6] = {0, 1, 2, 0, 2, 3};
constexpr std::size_t splitWhenClipped[6] = {0, 1, 3, 1, 2, 3};

}  // namespace

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    currentColour[0] = red;
    currentColour[1] = green;
    currentColour[2] = blue;
    currentColour[3] = 1.0F;
    // Colour material (front ambient and diffuse, the one mode this layer
    // draws) makes the material follow the colour, and the material keeps it:
    // the only place colour material is applied.
    if (lighting.colourMaterial) {
        std::copy_n(currentColour, 4, lighting.front.ambient);
        std::copy_n(currentColour, 4, lighting.front.diffuse);
    }
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    currentNormal[0] = x;
    currentNormal[1] = y;
    currentNormal[2] = z;
}

void glBegin(GLenum mode)
{
    primitive = mode;
    inside = true;
    gathered.clear();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (!inside) {
        return;
    }
    Vertex v{};
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    std::copy_n(currentNormal, 3, v.normal);
    std::copy_n(currentColour, 4, v.colour);
    gathered.push_back(v);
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
    if (!inside) {
        return;
    }
    inside = false;
    triangles.clear();
    if (primitive == GL_QUADS) {
        // Which diagonal a quad's lit colours are interpolated along is the
        // implementation's choice, and it shows. Mesa, which draws the native
        // picture, takes (0, 1, 2) and (0, 2, 3), but (0, 1, 3) and (1, 2, 3)
        // for a primitive it has to clip; the same choice here makes the same
        // picture.
        const bool clipped = std::any_of(gathered.begin(), gathered.end(), outsideClipVolume);
        const std::size_t(&order)[6] = clipped ? splitWhenClipped : split;
        for (std::size_t q = 0; q + 3 < gathered.size(); q += 4) {
            std::transform(std::begin(order), std::end(order), std::back_inserter(triangles),
                           [q](std::size_t i) { return gathered[q + i]; });
        }
    }
    drawTriangles(triangles);
}

void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2)
{
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x2, y1);
    glVertex2f(x2, y2);
    glVertex2f(x1, y2);
    glEnd();
}
