#pragma once

#include <cstdint>
#include <string>

#include "support/picture.h"

// What the explorer's stencil view shows in one grid square, read from the
// picture alone: its fill (its most common colour) and its label (the other
// pixels, the ink), read as digits of 3 x 5 blocks, each filling its box,
// one block apart.
struct SquareRead {
    Rgb fill{};
    Rgb ink{};
    int inkPixels = 0;
    bool oneInk = true;  // every pixel but the fill's is the one ink
    std::string label;   // the digits read, "?" for a shape that is none
};

// The square of `side` pixels whose lower-left pixel is (x0, y0).
SquareRead readSquare(const Picture& picture, int x0, int y0, int side);

std::uint32_t packed(Rgb c);

// WCAG's contrast of two colours, 1 to 21.
double contrast(Rgb a, Rgb b);

// Whether a colour looks like its name says, as a learner would name it
// (the names the stencil view gives: grey, blue, purple, orange).
bool looksLike(const std::string& name, Rgb c);
