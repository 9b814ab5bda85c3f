/*
 * Compares rectangles of the stencil, depth and colour buffers with expected values and describes
 * the first mismatch. The overloads taking one value wrap it in a function of the pixel's place
 * and call the overloads taking a function. Those fetch the pixels, from GL or from a picture
 * already read, and hand `compare` a way to look up the i-th pixel and a test for equality. The
 * step functions turn the framebuffer's bit depths into tolerances, so they need the GL context
 * current, as do the probes that read from GL.
 */
#include "support/probe.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <sstream>
#include <vector>

namespace {

int framebufferBits(GLenum which)
{
    // Starts at 0 so that a query GL rejects, which writes nothing, counts as no bits.
    GLint bits = 0;
    glGetIntegerv(which, &bits);
    return bits;
}

// One step of a colour channel of `bits` bits, as the probes read it: in
// bytes, so never finer than one of 255; a channel the framebuffer lacks
// holds nothing to compare.
double colourStep(int bits)
{
    if (bits <= 0) {
        return 255.0;
    }
    // With 10 bits 255/1023 is about 0.25 and is raised to 1. The cap of 30 keeps the shift in
    // range where long has 32 bits.
    return std::max(1.0, 255.0 / static_cast<double>((1L << std::min(bits, 30)) - 1));
}

std::string text(int value)
{
    return std::to_string(value);
}

std::string text(float value)
{
    // Enough digits that two floats which differ read differently.
    std::ostringstream out;
    out.precision(std::numeric_limits<float>::max_digits10);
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
    // Widened before multiplying, so that the product is worked out in long.
    result.probed = static_cast<long>(area.width) * area.height;
    // Runs on across rows without a reset, matching the read-back's order: in an area 4 wide, i =
    // 9 is the pixel 1 right of and 2 above the corner.
    std::size_t i = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x, ++i) {
            const auto got = found(i);
            const auto want = expected(x, y);
            // The count goes up only on a mismatch, and its old value is 0 just once, so later
            // mismatches are counted but leave the recorded place and texts alone.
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

// The tolerance may be fractional: one step of a 5-bit channel, about 8.23, accepts a difference
// of 8 and rejects 9.
bool within(int a, int b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

bool sameColour(Rgb a, Rgb b, const ColourTolerance& tolerance)
{
    return within(a.r, b.r, tolerance.r) && within(a.g, b.g, tolerance.g) &&
           within(a.b, b.b, tolerance.b);
}

}  // namespace

ColourTolerance colourSteps(int steps)
{
    return {steps * colourStep(framebufferBits(GL_RED_BITS)),
            steps * colourStep(framebufferBits(GL_GREEN_BITS)),
            steps * colourStep(framebufferBits(GL_BLUE_BITS))};
}

float depthSteps(int steps)
{
    // No depth bits count as 1, giving a step of 1, the whole depth range. With 16 bits the step
    // is 1/65535; from 25 bits up the float spacing below is the larger and decides.
    const int bits = std::clamp(framebufferBits(GL_DEPTH_BITS), 1, 30);
    // Read back as floats, whose steps just below 1 are 2^-24 apart.
    const double step = std::max(1.0 / static_cast<double>((1L << bits) - 1), std::ldexp(1.0, -24));
    return static_cast<float>(steps * step);
}

std::string ProbeResult::report() const
{
    if (passed()) {
        return buffer + " as expected (" + std::to_string(probed) + " pixels)";
    }
    return buffer + " at (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
           expected + ", found " + found + " (" + std::to_string(differing) + " of " +
           std::to_string(probed) + " pixels differ)";
}

ProbeResult probeStencil(const PixelArea& area, int expected)
{
    return probeStencil(area, [expected](int /*x*/, int /*y*/) { return expected; });
}

ProbeResult probeStencil(const PixelArea& area, const std::function<int(int x, int y)>& expected)
{
    const std::vector<unsigned char> stencil = readStencil(area);
    // Stencil bytes are widened to int so that a mismatch is printed as a number, not a character.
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
    const std::vector<float> depth = readDepth(area);
    // A NaN on either side fails this comparison, so it counts as a difference.
    return compare(
        "depth", area, [&depth](std::size_t i) { return depth[i]; }, expected,
        [tolerance](float a, float b) { return std::abs(a - b) <= tolerance; });
}

ProbeResult probeColour(const PixelArea& area, Rgb expected, ColourTolerance tolerance)
{
    return probeColour(
        area, [expected](int /*x*/, int /*y*/) { return expected; }, tolerance);
}

ProbeResult probeColour(const PixelArea& area, const std::function<Rgb(int x, int y)>& expected,
                        ColourTolerance tolerance)
{
    const Picture picture = readPicture(area);
    return compare(
        "colour", area,
        [&picture](std::size_t i) {
            // Rows are packed without padding, so pixel i starts at byte 3 * i whatever the area's
            // width.
            const unsigned char* p = &picture.rgb[3 * i];
            return Rgb{p[0], p[1], p[2]};
        },
        expected, [&tolerance](Rgb a, Rgb b) { return sameColour(a, b, tolerance); });
}

ProbeResult probeColour(const Picture& picture, const PixelArea& area, Rgb expected,
                        ColourTolerance tolerance)
{
    return probeColour(
        picture, area, [expected](int /*x*/, int /*y*/) { return expected; }, tolerance);
}

ProbeResult probeColour(const Picture& picture, const PixelArea& area,
                        const std::function<Rgb(int x, int y)>& expected, ColourTolerance tolerance)
{
    return compare(
        "colour", area,
        [&picture, &area](std::size_t i) {
            // The picture covers the whole window, so i is turned back into a window place: for an
            // area 4 wide at (10, 20), i = 9 gives (11, 22). The width cannot be 0 here, since
            // `compare` looks up no pixel of an empty area.
            const auto width = static_cast<std::size_t>(area.width);
            return colourAt(picture, area.x + static_cast<int>(i % width),
                            area.y + static_cast<int>(i / width));
        },
        expected, [&tolerance](Rgb a, Rgb b) { return sameColour(a, b, tolerance); });
}
