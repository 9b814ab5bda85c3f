#pragma once

#include <functional>
#include <string>

#include "support/picture.h"
#include "support/readback.h"

// Probes of the current window's buffers, as a GL test suite has them: each
// reads a rectangle of one buffer when it is called (through the read-back,
// so the colour probe reads the back buffer: ask before the swap), compares
// every pixel with an expected value or with a function of the pixel's
// place, and reports the first pixel that differs. Places are window pixels
// from the bottom-left corner, as GL counts them. A probe is exact unless
// its caller gives a tolerance.

// How far each channel read may be from the one expected, in the 0..255
// units the colour probes read.
struct ColourTolerance {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// `steps` of the smallest step each colour channel of the current
// framebuffer takes, from its bits (GL_RED_BITS, GL_GREEN_BITS,
// GL_BLUE_BITS): 1 of 255 for 8 bits, 255/31 of 255 for 5. A colour worked
// out apart from GL, such as a lit one, can be off by a few of these once GL
// has rounded it into the framebuffer; the GL test suites reckon tolerances
// this way.
ColourTolerance colourSteps(int steps);
// `steps` of the smallest step of the depth buffer (GL_DEPTH_BITS), in
// window depth.
float depthSteps(int steps);

struct ProbeResult {
    std::string buffer;  // "colour", "stencil" or "depth"
    long differing = 0;  // pixels that differ from what was expected
    long probed = 0;
    int x = 0;  // the first that differs, row by row from the bottom
    int y = 0;
    std::string expected;
    std::string found;

    [[nodiscard]] bool passed() const { return differing == 0; }
    // "stencil at (12, 40): expected 1, found 0 (250 of 250000 pixels differ)",
    // or "stencil as expected (250000 pixels)".
    [[nodiscard]] std::string report() const;
};

ProbeResult probeStencil(const PixelArea& area, int expected);
ProbeResult probeStencil(const PixelArea& area, const std::function<int(int x, int y)>& expected);

// Window depth, 0 near to 1 far; equal within `tolerance`.
ProbeResult probeDepth(const PixelArea& area, float expected, float tolerance = 0.0F);
ProbeResult probeDepth(const PixelArea& area, const std::function<float(int x, int y)>& expected,
                       float tolerance = 0.0F);

// Each of red, green and blue equal within its tolerance (the program asks
// its window for no alpha).
ProbeResult probeColour(const PixelArea& area, Rgb expected, ColourTolerance tolerance = {});
ProbeResult probeColour(const PixelArea& area, const std::function<Rgb(int x, int y)>& expected,
                        ColourTolerance tolerance = {});
// The same comparisons on a picture of the whole window read earlier (as a
// test harness reads each frame before its swap), for the area of it given.
ProbeResult probeColour(const Picture& picture, const PixelArea& area, Rgb expected,
                        ColourTolerance tolerance = {});
ProbeResult probeColour(const Picture& picture, const PixelArea& area,
                        const std::function<Rgb(int x, int y)>& expected,
                        ColourTolerance tolerance = {});
