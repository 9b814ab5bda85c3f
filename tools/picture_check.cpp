// Judges a picture of the program as it starts, given as a binary PPM on
// standard input (ImageMagick's `convert FILE ppm:-`): prints what is wrong
// with it and exits 1, or exits 0 if it is right.
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/picture.h"

int main()
{
    std::string magic;
    int maximum = 0;
    Picture picture;
    std::cin >> magic >> picture.width >> picture.height >> maximum;
    std::cin.get();
    if (magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0) {
        std::fprintf(stderr, "not an 8-bit binary PPM\n");
        return 1;
    }
    const std::size_t row = 3 * static_cast<std::size_t>(picture.width);
    picture.rgb.resize(row * static_cast<std::size_t>(picture.height));
    // PPM stores the top row first; pictures keep the bottom row first.
    for (int y = picture.height - 1; y >= 0; --y) {
        std::cin.read(reinterpret_cast<char*>(&picture.rgb[row * static_cast<std::size_t>(y)]),
                      static_cast<std::streamsize>(row));
    }
    if (!std::cin) {
        std::fprintf(stderr, "the PPM ends early\n");
        return 1;
    }
    const auto faults = startPictureFaults(picture);
    for (const std::string& fault : faults) {
        std::fprintf(stderr, "%s\n", fault.c_str());
    }
    return faults.empty() ? 0 : 1;
}
