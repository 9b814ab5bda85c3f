#pragma once

#include <functional>
#include <string>

#include "support/picture.h"

// Probes of the current window's buffers, as a GL test suite has them: each
// reads a rectangle of one buffer when it is called (glReadPixels; the
// colour probe reads the back buffer, so ask before the swap), compares
// every pixel with an expected value or with a function of the pixel's
// place, and reports the first pixel that differs. Places are window pixels
// from the bottom-left corner, as GL counts them.

struct PixelArea {
    int x;
    int y;
    int width;
    int height;
};

// The whole current window.
PixelArea wholeWindow();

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

// Each channel equal within `tolerance` (of 255).
ProbeResult probeColour(const PixelArea& area, Rgb expected, int tolerance = 0);
ProbeResult probeColour(const PixelArea& area, const std::function<Rgb(int x, int y)>& expected,
                        int tolerance = 0);
// The same comparisons on a picture read earlier (as a test harness reads
// each frame before its swap), for the area of it given.
ProbeResult probeColour(const Picture& picture, const PixelArea& area, Rgb expected,
                        int tolerance = 0);
ProbeResult probeColour(const Picture& picture, const PixelArea& area,
                        const std::function<Rgb(int x, int y)>& expected, int tolerance = 0);
