#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// A picture of a window, bottom row first (as GL reads it).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // bottom row first, as GL reads it

    [[nodiscard]] const unsigned char* at(int x, int y) const
    {
        return &rgb[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x))];
    }
};

struct Rgb {
    int r, g, b;
};

Rgb colourAt(const Picture& picture, int x, int y);

// The number of pixels whose colour (and place) passes the test.
template <class Test> int countPixels(const Picture& picture, Test test)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (test(colourAt(picture, x, y), x, y)) {
                ++count;
            }
        }
    }
    return count;
}

// Whether the picture holds two or more colours: a window shows a single one
// (or none) until its first frame.
bool hasMoreThanOneColour(const Picture& picture);

// Rows top first, as image files keep them, from a picture's bottom-first
// rows of `channels` bytes per pixel.
std::vector<unsigned char> topRowFirst(const std::vector<unsigned char>& bottomFirst, int width,
                                       int height, int channels);

// An 8-bit binary PPM (P6); an empty picture if the stream holds none, or
// ends early.
Picture readPpm(std::istream& in);
Picture readPpmFile(const std::string& path);
// Writes the picture as an 8-bit binary PPM; false if the stream failed.
bool writePpm(std::ostream& out, const Picture& picture);
