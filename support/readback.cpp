#include "support/readback.h"

#include <GL/freeglut.h>

#include <cstddef>
#include <iterator>

namespace {

// The pixel-store parameters that decide where glReadPixels puts each value,
// and the values that pack the pixels tightly, row after row, as the vectors
// hold them.
constexpr GLenum packParameters[] = {GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST,   GL_PACK_ROW_LENGTH,
                                     GL_PACK_SKIP_ROWS,  GL_PACK_SKIP_PIXELS, GL_PACK_ALIGNMENT};
constexpr GLint tightlyPacked[] = {GL_FALSE, GL_FALSE, 0, 0, 0, 1};
constexpr std::size_t packParameterCount = std::size(packParameters);

// The one read: `channels` values of T a pixel, bottom row first. The caller
// may be anywhere in its own work (a test between two passes, a tool
// between frames), so what the read changes is put back as it was.
template <class T>
std::vector<T> readPixels(const PixelArea& area, GLenum format, GLenum type, int channels)
{
    std::vector<T> values(static_cast<std::size_t>(area.width) *
                          static_cast<std::size_t>(area.height) *
                          static_cast<std::size_t>(channels));
    GLint saved[packParameterCount];
    for (std::size_t i = 0; i < packParameterCount; ++i) {
        glGetIntegerv(packParameters[i], &saved[i]);
        glPixelStorei(packParameters[i], tightlyPacked[i]);
    }
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    // The frame being drawn, before the swap shows it.
    glReadBuffer(GL_BACK);
    glReadPixels(area.x, area.y, area.width, area.height, format, type, values.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    for (std::size_t i = 0; i < packParameterCount; ++i) {
        glPixelStorei(packParameters[i], saved[i]);
    }
    return values;
}

}  // namespace

PixelArea wholeWindow()
{
    return {0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
}

Picture readPicture()
{
    return readPicture(wholeWindow());
}

Picture readPicture(const PixelArea& area)
{
    Picture picture;
    picture.width = area.width;
    picture.height = area.height;
    picture.rgb = readPixels<unsigned char>(area, GL_RGB, GL_UNSIGNED_BYTE, 3);
    return picture;
}

std::vector<unsigned char> readStencil(const PixelArea& area)
{
    return readPixels<unsigned char>(area, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 1);
}

std::vector<unsigned char> readStencil(int width, int height)
{
    return readStencil({0, 0, width, height});
}

std::vector<float> readDepth(const PixelArea& area)
{
    return readPixels<float>(area, GL_DEPTH_COMPONENT, GL_FLOAT, 1);
}

std::vector<float> readDepth(int width, int height)
{
    return readDepth({0, 0, width, height});
}
