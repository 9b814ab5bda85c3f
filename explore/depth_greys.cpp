#include <GL/gl.h>

#include <algorithm>
#include <array>

#include "explore/explore.h"
#include "scene/scene.h"
#include "scene/transform.h"

namespace {

// The grey of the cubes' nearest and farthest corners.
constexpr double nearestGrey = 1.0;
constexpr double farthestGrey = 0.25;

// The window depth (0 near, 1 far) of a corner of the unit cube the current
// modelview places, through the cubes' projection.
double windowDepth(const GLfloat* projection, const GLfloat* modelview,
                   const std::array<double, 4>& corner)
{
    const std::array<double, 4> clip = transformed(projection, transformed(modelview, corner));
    return (clip[2] / clip[3] + 1.0) / 2.0;
}

}  // namespace

void cubesProjection(float matrix[16])
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    setupProjection();
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

DepthGreys depthGreys()
{
    GLfloat projection[16];
    cubesProjection(projection);

    // The two cubes where the cube pass puts them.
    glPushMatrix();
    double nearest = 1.0;
    double farthest = 0.0;
    for (int cube = 0; cube < 2; ++cube) {
        glLoadIdentity();
        placeCube(cube);
        GLfloat modelview[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        for (int i = 0; i < 8; ++i) {
            const std::array<double, 4> corner = {(i & 1) != 0 ? 1.0 : -1.0,
                                                  (i & 2) != 0 ? 1.0 : -1.0,
                                                  (i & 4) != 0 ? 1.0 : -1.0, 1.0};
            const double depth = windowDepth(projection, modelview, corner);
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
        }
    }
    glPopMatrix();

    const double scale = (farthestGrey - nearestGrey) / (farthest - nearest);
    return {static_cast<float>(nearestGrey - scale * nearest), static_cast<float>(scale)};
}
