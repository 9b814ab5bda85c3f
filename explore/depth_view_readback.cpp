/*
 * Reads the window's depth buffer into memory, turns each depth into a grey through depthGreys(),
 * and draws the result back over the finished frame, restoring the GL state it changes.
 */
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "explore/explore.h"
#include "scene/scene.h"

// The depth buffer as the frame left it, read back and drawn over the
// window in greys.
void drawDepthView()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    static std::vector<GLfloat> depth;
    static std::vector<GLubyte> grey;
    depth.resize(static_cast<std::size_t>(width) * height);
    grey.resize(depth.size());

    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows are packed without padding; at GL's default alignment of 4, a grey row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    const DepthGreys greys = depthGreys();
    std::transform(depth.begin(), depth.end(), grey.begin(), [greys](GLfloat z) {
        // The cleared depth: nothing was drawn there.
        if (z >= 1.0F) {
            return GLubyte{0};
        }
        const float g = std::clamp(greys.offset + greys.scale * z, 0.0F, 1.0F);
        // Rounds to the nearest level: 0.25 gives 63.75, so 64.
        return static_cast<GLubyte>(std::lround(g * 255.0F));
    });

    glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    // With the depth test off, the drawn pixels are neither rejected by the depth buffer nor
    // written to it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    loadMaskGrid();
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2f(0.0F, 0.0F);
    glDrawPixels(width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, grey.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glPopClientAttrib();
}
