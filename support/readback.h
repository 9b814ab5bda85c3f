#pragma once

#include <vector>

#include "support/picture.h"

// What the current window's buffers hold, read back before the swap that
// would discard them, bottom row first as GL reads it. Every read goes
// through one glReadPixels, which reads the pixels tightly packed and, for
// colour, from the back buffer, whatever the caller had set, and gives back
// what it changed: the pack alignment, row length, skips and byte order, and
// the read buffer, are as it found them.

// A rectangle of window pixels, from the bottom-left corner as GL counts them.
struct PixelArea {
    int x;
    int y;
    int width;
    int height;
};

// The whole current window.
PixelArea wholeWindow();

// The colour buffer about to be shown: the whole window, or an area of it
// (a picture of the area's size, its pixel (0, 0) the area's corner).
Picture readPicture();
Picture readPicture(const PixelArea& area);
// The stencil buffer, one value a pixel.
std::vector<unsigned char> readStencil(const PixelArea& area);
std::vector<unsigned char> readStencil(int width, int height);
// The depth buffer, 0 near to 1 far.
std::vector<float> readDepth(const PixelArea& area);
std::vector<float> readDepth(int width, int height);
