/*
 * Turns the pixels of one grid square back into its fill, ink and label, and judges colours by
 * contrast and by name. The square is scanned twice: first to count colours and settle the fill,
 * then to find where the remaining pixels lie. Those bounds give the block size, and runs of inked
 * columns are matched against the digit table. Colours are compared as packed integers throughout
 * the reading, while the contrast and name checks work on the channels alone.
 */
#include "tests/stencil_view_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The digits as a learner reads them, top row first.
const char* const viewDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

}  // namespace

std::uint32_t packed(Rgb c)
{
    return (static_cast<std::uint32_t>(c.r) << 16U) | (static_cast<std::uint32_t>(c.g) << 8U) | c.b;
}

SquareRead readSquare(const Picture& picture, int x0, int y0, int side)
{
    // Keyed by packed colour, so on a tie for most common the smallest packed value becomes the
    // fill. The side must be at least 1, or there is no entry to take.
    std::map<std::uint32_t, int> counts;
    for (int y = y0; y < y0 + side; ++y) {
        for (int x = x0; x < x0 + side; ++x) {
            ++counts[packed(colourAt(picture, x, y))];
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    SquareRead read;
    const std::uint32_t fill = most->first;
    read.fill = {static_cast<unsigned char>(fill >> 16U), static_cast<unsigned char>(fill >> 8U),
                 static_cast<unsigned char>(fill)};
    read.oneInk = counts.size() <= 2;
    // A square of one colour has no ink, so its label stays empty rather than "?".
    if (counts.size() < 2) {
        return read;
    }
    // The ink's pixels, and the columns and rows they reach.
    int first = side;
    int last = -1;
    int low = side;
    int top = -1;
    std::vector<bool> inkColumn(static_cast<std::size_t>(side), false);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Rgb c = colourAt(picture, x0 + x, y0 + y);
            if (packed(c) != fill) {
                read.ink = c;
                ++read.inkPixels;
                inkColumn[static_cast<std::size_t>(x)] = true;
                first = std::min(first, x);
                last = std::max(last, x);
                low = std::min(low, y);
                top = std::max(top, y);
            }
        }
    }
    // Digits are five blocks high, so ink 10 pixels high means blocks of 2 and digits 6 wide. Ink
    // 12 high fits no whole block, and the entire label becomes "?".
    const int height = top - low + 1;
    const int size = height / 5;
    if (size < 1 || height % 5 != 0) {
        read.label = "?";
        return read;
    }
    // Every digit in the table inks all three of its columns somewhere, so an empty column can
    // only lie between digits.
    for (int x = first; x <= last;) {
        int end = x;
        while (end <= last && inkColumn[static_cast<std::size_t>(end)]) {
            ++end;
        }
        if (end - x != 3 * size) {
            read.label += "?";
        } else {
            std::string shape;
            for (int r = 0; r < 5; ++r) {
                for (int c = 0; c < 3; ++c) {
                    // Samples near the block's middle. Picture rows count upwards while the table
                    // starts at the top, hence the subtraction: with blocks of 2, row 1 is read 3
                    // pixels below the top.
                    const int px = x0 + x + c * size + size / 2;
                    const int py = y0 + top - r * size - size / 2;
                    shape += packed(colourAt(picture, px, py)) == fill ? '.' : '#';
                }
            }
            char digit = '?';
            for (int d = 0; d < 10; ++d) {
                std::string want;
                for (const char* line : viewDigits[d]) {
                    want += line;
                }
                // The ten shapes differ, so at most one matches; otherwise "?" stays.
                digit = want == shape ? static_cast<char>('0' + d) : digit;
            }
            read.label += digit;
        }
        x = end;
        while (x <= last && !inkColumn[static_cast<std::size_t>(x)]) {
            ++x;
        }
    }
    return read;
}

// WCAG's contrast of two colours, 1 to 21.
double contrast(Rgb a, Rgb b)
{
    const auto luminance = [](Rgb c) {
        const auto channel = [](unsigned char v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so the order of arguments does not matter: white on black gives 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether a colour looks like its name says, as a learner would name it.
bool looksLike(const std::string& name, Rgb c)
{
    const int r = c.r;
    const int g = c.g;
    const int b = c.b;
    if (name == "grey") {
        return r == g && g == b && r > 60 && r < 200;
    }
    if (name == "blue") {
        return b > r + 100 && b > g + 100;
    }
    if (name == "purple") {
        return r > g + 60 && b > g + 60;
    }
    if (name == "orange") {
        return r > 200 && g > 100 && g < 200 && b < 60;
    }
    // A name without a rule matches no colour.
    return false;
}
