#include <GL/gl.h>

#include <algorithm>

#include "explore/explore.h"
#include "scene/scene.h"

namespace {

// The grey of the cubes' nearest and farthest corners.
constexpr double nearestGrey = 1.0;
constexpr double farthestGrey = 0.25;

// The window depth (0 near, 1 far) of a corner of the unit cube the current
// modelview places, through the cubes' projection.
double windowDepth(const GLfloat* projection, const GLfloat* modelview, const double* corner)
{
    double eye[4];
    for (int row = 0; row < 4; ++row) {
        eye[row] = modelview[row] * corner[0] + modelview[4 + row] * corner[1] +
                   modelview[8 + row] * corner[2] + modelview[12 + row];
    }
    double clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] +
                    projection[8 + row] * eye[2] + projection[12 + row] * eye[3];
    }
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
            const double corner[3] = {(i & 1) != 0 ? 1.0 : -1.0, (i & 2) != 0 ? 1.0 : -1.0,
                                      (i & 4) != 0 ? 1.0 : -1.0};
            const double depth = windowDepth(projection, modelview, corner);
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
        }
    }
    glPopMatrix();

    const double scale = (farthestGrey - nearestGrey) / (farthest - nearest);
    return {static_cast<float>(nearestGrey - scale * nearest), static_cast<float>(scale)};
}
