/*
 * Looks up pixels in a picture, tests it for a second colour, flips rows, and moves pictures to
 * and from binary PPM. Pictures keep the bottom row first and PPM the top row first, so the reader
 * and the writer both walk y downwards. A failed read gives an empty picture, not a partly filled
 * one.
 */
#include "support/picture.h"

#include <algorithm>
#include <fstream>

Rgb colourAt(const Picture& picture, int x, int y)
{
    const unsigned char* p = picture.at(x, y);
    return {p[0], p[1], p[2]};
}

bool hasMoreThanOneColour(const Picture& picture)
{
    if (picture.rgb.empty()) {
        return false;
    }
    const unsigned char* first = picture.rgb.data();
    // Compares whole pixels with the first one, so a picture of a single pixel never enters the
    // loop and has one colour.
    for (std::size_t i = 3; i + 3 <= picture.rgb.size(); i += 3) {
        if (!std::equal(first, first + 3, &picture.rgb[i])) {
            return true;
        }
    }
    return false;
}

std::vector<unsigned char> topRowFirst(const std::vector<unsigned char>& bottomFirst, int width,
                                       int height, int channels)
{
    std::vector<unsigned char> flipped(bottomFirst.size());
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    const auto rows = static_cast<std::size_t>(height);
    for (std::size_t y = 0; y < rows && (y + 1) * stride <= bottomFirst.size(); ++y) {
        // With 3 rows of 4 bytes, input row 0 goes to bytes 8 to 11 and input row 2 to bytes 0 to
        // 3.
        std::copy_n(&bottomFirst[y * stride], stride, &flipped[(rows - 1 - y) * stride]);
    }
    return flipped;
}

Picture readPpm(std::istream& in)
{
    std::string magic;
    int maximum = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    // Takes the single whitespace byte that ends the header. Skipping whitespace with >> instead
    // could swallow pixel bytes that happen to have those values.
    in.get();
    if (!in || magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0) {
        return {};
    }
    const std::size_t row = 3 * static_cast<std::size_t>(picture.width);
    picture.rgb.resize(row * static_cast<std::size_t>(picture.height));
    // PPM stores the top row first; pictures keep the bottom row first.
    for (int y = picture.height - 1; y >= 0; --y) {
        in.read(reinterpret_cast<char*>(&picture.rgb[row * static_cast<std::size_t>(y)]),
                static_cast<std::streamsize>(row));
    }
    // A short read leaves the stream failed and the reads after it do nothing, so one check after
    // the loop is enough.
    return in ? picture : Picture{};
}

Picture readPpmFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that did not open leaves its stream failed, which readPpm answers with an empty
    // picture.
    return readPpm(file);
}

bool writePpm(std::ostream& out, const Picture& picture)
{
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    const auto row = 3 * static_cast<std::size_t>(picture.width);
    for (int y = picture.height - 1; y >= 0; --y) {
        out.write(reinterpret_cast<const char*>(picture.at(0, y)),
                  static_cast<std::streamsize>(row));
    }
    return static_cast<bool>(out.flush());
}
