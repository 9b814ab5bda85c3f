#pragma once

#include <string>
#include <vector>

// Writes an 8-bit PNG (1 channel: grey, 3: RGB, 4: RGBA) from rows given top
// row first. The file appears under its name only once it is complete: it is
// written under a temporary name beside it and renamed at the end. Returns an
// empty string on success, otherwise one line saying what went wrong.
std::string writePng(const std::string& path, int width, int height, int channels,
                     const std::vector<unsigned char>& topFirst);
