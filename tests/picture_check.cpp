// Judges a picture of the program as it starts, given as a binary PPM on
// standard input (ImageMagick's `convert FILE ppm:-`): prints what is wrong
// with it and exits 1, or exits 0 if it is right.
#include <cstdio>
#include <iostream>
#include <string>

#include "support/picture.h"
#include "tests/scene_picture.h"

int main()
{
    const Picture picture = readPpm(std::cin);
    if (picture.width == 0) {
        std::fprintf(stderr, "not a whole 8-bit binary PPM\n");
        return 1;
    }
    const auto faults = startPictureFaults(picture);
    for (const std::string& fault : faults) {
        std::fprintf(stderr, "%s\n", fault.c_str());
    }
    return faults.empty() ? 0 : 1;
}
