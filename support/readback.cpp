/*
 * Copies the current window's colour, stencil or depth buffer into memory through glReadPixels.
 * The colour read asks GLUT for the window's size, while the other two take it from the caller.
 */
#include "support/readback.h"

#include <GL/freeglut.h>

#include <cstddef>

Picture readPicture()
{
    Picture picture;
    picture.width = glutGet(GLUT_WINDOW_WIDTH);
    picture.height = glutGet(GLUT_WINDOW_HEIGHT);
    picture.rgb.resize(3 * static_cast<std::size_t>(picture.width) *
                       static_cast<std::size_t>(picture.height));
    // Packs rows without padding, as Picture::at expects: a row 5 pixels wide is 15 bytes, not 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    return picture;
}

std::vector<unsigned char> readStencil(int width, int height)
{
    std::vector<unsigned char> stencil(static_cast<std::size_t>(width * height));
    // One byte per pixel, so at the default alignment of 4 a width of 5 would be padded to 8.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    return stencil;
}

std::vector<float> readDepth(int width, int height)
{
    std::vector<float> depth(static_cast<std::size_t>(width * height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}
