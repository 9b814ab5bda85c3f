#pragma once

#include <string>
#include <vector>

#include "support/picture.h"

// What the scene's pictures must show: its colours, the mask and the
// diamond where they lie. (The picture itself and the generic helpers are
// the support library's.)
bool isYellow(Rgb c);
// The lit diamond: its reflectance is pure green, so red and blue stay dark.
bool isDiamond(Rgb c);
// The lit cubes: a colour the lighting equation gives their faces.
bool isCube(Rgb c);

// The mask grid's column (or row) that holds the centre of pixel `pixel` of
// `size` across (or up).
int maskCell(int pixel, int size);

// 1 inside the mask cell that covers the pixel centre, 0 elsewhere.
int expectedMask(int x, int y, int width, int height);

// Where the diamond with its anchor at (anchorX, anchorY) covers the centre
// of pixel (x, y) of a width x height window: 1 inside, 0 outside, -1 within
// a pixel of its edge, where rasterisation may go either way.
int expectedDiamond(float anchorX, float anchorY, int x, int y, int width, int height);

// Checks every pixel of a frame against the mask and the diamond: inside the
// cells only yellow or the diamond where it lies, outside them never the
// diamond. Returns the number of pixels that break it, and reports the first
// as a GoogleTest failure (picture_faults.cpp, in test-support alone).
int countPictureFaults(const Picture& picture, float anchorX, float anchorY);

// The same check, silent: the number of bad pixels and where the first is.
struct PictureCheck {
    int faults = 0;
    std::string firstFault;
};
PictureCheck checkPicture(const Picture& picture, float anchorX, float anchorY);

// Pixels anywhere in the picture that show a cube.
int cubePixels(const Picture& picture);

// The RGB bytes of the pixels where the mask holds `mask` (1 inside the
// cells, 0 between them), row by row from the bottom.
std::vector<unsigned char> pixelsWhereMask(const Picture& picture, int mask);

// What the 500 x 500 window shows as the program starts: the split between
// cells and cubes with the diamond at its start, filling the upper-left half
// of the lower-left cell, and the cubes. One line for each thing wrong with
// the picture; none if it is right.
std::vector<std::string> startPictureFaults(const Picture& picture);

// Share of a mask cell's pixels that show the diamond; the cell is named by
// its lower-left corner in grid units.
double diamondCoverage(const Picture& picture, int cellX, int cellY);
