/*
 * Checks a rectangle of the stencil, depth or colour buffer against expected values and describes
 * the first mismatch. The probes that take a constant wrap it in a function of the place and call
 * the overload that takes a function. That one reads the pixels, or uses a picture read earlier,
 * and passes compare a lookup by index, the expected function and a test of equality. compare
 * walks the area in the order glReadPixels fills memory, which ties the index to the place.
 */
#include "support/probe.h"

#include <GL/freeglut_std.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Reads the area of one buffer, `channels` values of T a pixel, bottom row
// first.
template <class T>
std::vector<T> readArea(const PixelArea& area, GLenum format, GLenum type, int channels)
{
    std::vector<T> values(static_cast<std::size_t>(area.width) *
                          static_cast<std::size_t>(area.height) *
                          static_cast<std::size_t>(channels));
    // GL's default alignment of 4 pads rows: 5 RGB pixels take 15 bytes, but a padded row takes
    // 16, which would overrun the vector and shift the indices.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The read buffer selects among colour buffers only, so stencil and depth reads leave it
    // alone. The choice of GL_BACK stays set afterwards.
    if (format == GL_RGB) {
        glReadBuffer(GL_BACK);
    }
    glReadPixels(area.x, area.y, area.width, area.height, format, type, values.data());
    return values;
}

std::string text(int value)
{
    return std::to_string(value);
}

std::string text(float value)
{
    // A stream prints up to six significant digits without trailing zeros, so 0.5 reads "0.5"
    // where std::to_string would give "0.500000". Two depths that differ only beyond those digits
    // look the same in a report.
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string text(Rgb value)
{
    return "rgb " + text(value.r) + " " + text(value.g) + " " + text(value.b);
}

// Every pixel of the area, `found(i)` the i-th read, against `expected(x, y)`.
template <class Found, class Expected, class Same>
ProbeResult compare(const char* buffer, const PixelArea& area, Found found, Expected expected,
                    Same same)
{
    ProbeResult result;
    result.buffer = buffer;
    // Widened before the multiplication, so the product is computed as a long.
    result.probed = static_cast<long>(area.width) * area.height;
    std::size_t i = 0;
    // x and y are window places, while i counts from 0 at the area's bottom-left corner. The three
    // must advance together, row by row.
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x, ++i) {
            const auto got = found(i);
            const auto want = expected(x, y);
            // The count goes up for each mismatch, but the old value is 0 only at the first, so
            // the place and the texts are recorded once.
            if (!same(got, want) && result.differing++ == 0) {
                result.x = x;
                result.y = y;
                result.expected = text(want);
                result.found = text(got);
            }
        }
    }
    return result;
}

bool sameColour(Rgb a, Rgb b, int tolerance)
{
    // The tolerance holds for each channel by itself: with 2, a pixel off by 2 in all three
    // channels still matches, and one off by 3 in a single channel does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

PixelArea wholeWindow()
{
    return {0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
}

std::string ProbeResult::report() const
{
    // An area with no pixels has no mismatch either, so it passes with 0 pixels.
    if (passed()) {
        return buffer + " as expected (" + std::to_string(probed) + " pixels)";
    }
    return buffer + " at (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
           expected + ", found " + found + " (" + std::to_string(differing) + " of " +
           std::to_string(probed) + " pixels differ)";
}

ProbeResult probeStencil(const PixelArea& area, int expected)
{
    // The lambda cannot convert to int, so this call picks the overload below and does not
    // recurse.
    return probeStencil(area, [expected](int /*x*/, int /*y*/) { return expected; });
}

ProbeResult probeStencil(const PixelArea& area, const std::function<int(int x, int y)>& expected)
{
    const auto stencil = readArea<unsigned char>(area, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 1);
    return compare(
        "stencil", area, [&stencil](std::size_t i) { return static_cast<int>(stencil[i]); },
        expected, [](int a, int b) { return a == b; });
}

ProbeResult probeDepth(const PixelArea& area, float expected, float tolerance)
{
    return probeDepth(
        area, [expected](int /*x*/, int /*y*/) { return expected; }, tolerance);
}

ProbeResult probeDepth(const PixelArea& area, const std::function<float(int x, int y)>& expected,
                       float tolerance)
{
    const auto depth = readArea<float>(area, GL_DEPTH_COMPONENT, GL_FLOAT, 1);
    // With a tolerance of 0 the two floats must be exactly equal.
    return compare(
        "depth", area, [&depth](std::size_t i) { return depth[i]; }, expected,
        [tolerance](float a, float b) { return std::abs(a - b) <= tolerance; });
}

ProbeResult probeColour(const PixelArea& area, Rgb expected, int tolerance)
{
    return probeColour(
        area, [expected](int /*x*/, int /*y*/) { return expected; }, tolerance);
}

ProbeResult probeColour(const PixelArea& area, const std::function<Rgb(int x, int y)>& expected,
                        int tolerance)
{
    const auto rgb = readArea<unsigned char>(area, GL_RGB, GL_UNSIGNED_BYTE, 3);
    return compare(
        "colour", area,
        [&rgb](std::size_t i) {
            // Pixels are packed three bytes apart, so pixel 2 starts at byte 6.
            return Rgb{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
        },
        expected, [tolerance](Rgb a, Rgb b) { return sameColour(a, b, tolerance); });
}

ProbeResult probeColour(const Picture& picture, const PixelArea& area, Rgb expected, int tolerance)
{
    return probeColour(
        picture, area, [expected](int /*x*/, int /*y*/) { return expected; }, tolerance);
}

ProbeResult probeColour(const Picture& picture, const PixelArea& area,
                        const std::function<Rgb(int x, int y)>& expected, int tolerance)
{
    return compare(
        "colour", area,
        [&picture, &area](std::size_t i) {
            // Turns the index back into a place in the picture. For an area 4 wide at (10, 20),
            // index 6 is 6 % 4 = 2 across and 6 / 4 = 1 up, which is pixel (12, 21). The area must
            // lie within the picture, since at() checks no bounds.
            const auto width = static_cast<std::size_t>(area.width);
            return colourAt(picture, area.x + static_cast<int>(i % width),
                            area.y + static_cast<int>(i / width));
        },
        expected, [tolerance](Rgb a, Rgb b) { return sameColour(a, b, tolerance); });
}
