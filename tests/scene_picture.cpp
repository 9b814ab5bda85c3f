#include "tests/scene_picture.h"

#include <algorithm>
#include <cmath>

#include "scene/scene.h"
#include "tests/cube_lighting.h"

bool isYellow(Rgb c)
{
    return c.r == 255 && c.g == 255 && c.b == 0;
}

bool isDiamond(Rgb c)
{
    return c.r <= 2 && c.b <= 2 && c.g >= 32;
}

bool isCube(Rgb c)
{
    // Per vertex, the lighting equation gives the cubes
    //   3 ambient * material + d * diffuse * material + s * specular,
    // d and s being the two lights' diffuse and specular factors added up,
    // each from 0 to 2: colours on a plane, which smooth shading between
    // corners keeps to, and clamped at 1. Blue has no diffuse part, so it
    // gives s; red gives d, or green where red is clamped; the third channel
    // must then agree. A corner whose red was clamped pulls the red of the
    // pixels near it below the plane, never above: green may then lie above
    // what red predicts, by at most what the clamped corners' share of the
    // red (more than the least red, 3 ambient * material, can account for)
    // times their most excess red allows.
    using cubeLighting::ambient;
    using cubeLighting::diffuse;
    using cubeLighting::material;
    using cubeLighting::specular;
    constexpr double tolerance = 3.0 / 255.0;
    constexpr double factorTolerance = 0.05;
    const double rgb[3] = {c.r / 255.0, c.g / 255.0, c.b / 255.0};
    const auto unclamped = [&](int channel, double d, double s) {
        return 3.0 * ambient[channel] * material[channel] +
               d * diffuse[channel] * material[channel] + s * specular[channel];
    };
    const double s = rgb[2] / specular[2];
    const int from = c.r < 255 ? 0 : 1;
    const int other = 1 - from;
    const double d = (rgb[from] - unclamped(from, 0.0, s)) / (diffuse[from] * material[from]);
    if (s > 2.0 + factorTolerance || d < -factorTolerance || d > 2.0 + factorTolerance) {
        return false;
    }
    const double expected = unclamped(other, d, s);
    if (c.r == 255) {
        return expected >= 1.0 - tolerance;
    }
    const double leastRed = unclamped(0, 0.0, 0.0);
    const double clampedShare = std::max(0.0, (rgb[0] - leastRed) / (1.0 - leastRed));
    const double mostExcessRed = unclamped(0, 2.0, 2.0) - 1.0;
    const double slopeGreenPerRed = diffuse[1] * material[1] / (diffuse[0] * material[0]);
    const double above = rgb[1] - expected;
    return above >= -tolerance &&
           above <= tolerance + clampedShare * mostExcessRed * slopeGreenPerRed;
}

int maskCell(int pixel, int size)
{
    return static_cast<int>(std::floor((pixel + 0.5) * maskGridSize / size));
}

int expectedMask(int x, int y, int width, int height)
{
    return maskCell(x, width) % 2 == 0 && maskCell(y, height) % 2 == 0 ? 1 : 0;
}

int expectedDiamond(float anchorX, float anchorY, int x, int y, int width, int height)
{
    const double pixelsPerUnitX = static_cast<double>(width) / maskGridSize;
    const double pixelsPerUnitY = static_cast<double>(height) / maskGridSize;
    const double gx = (x + 0.5) / pixelsPerUnitX - anchorX;
    const double gy = (y + 0.5) / pixelsPerUnitY - anchorY;
    // Coordinates along the square's two sides, turned back by 45 degrees.
    const double u = (gx + gy) / std::sqrt(2.0);
    const double v = (gy - gx) / std::sqrt(2.0);
    const double margin = 1.0 / std::min(pixelsPerUnitX, pixelsPerUnitY);
    const auto inside = [](double s, double m) { return s > m && s < 3.0 - m; };
    const auto outside = [](double s, double m) { return s < -m || s > 3.0 + m; };
    if (inside(u, margin) && inside(v, margin)) {
        return 1;
    }
    if (outside(u, margin) || outside(v, margin)) {
        return 0;
    }
    return -1;
}

PictureCheck checkPicture(const Picture& picture, float anchorX, float anchorY)
{
    PictureCheck check;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = colourAt(picture, x, y);
            bool good = true;
            if (expectedMask(x, y, picture.width, picture.height) == 1) {
                const int want =
                    expectedDiamond(anchorX, anchorY, x, y, picture.width, picture.height);
                good = want == 1   ? isDiamond(c)
                       : want == 0 ? isYellow(c)
                                   : isDiamond(c) || isYellow(c);
            } else {
                good = (isYellow(c) || isCube(c)) && !isDiamond(c);
            }
            if (!good && check.faults++ == 0) {
                check.firstFault = "(" + std::to_string(x) + ", " + std::to_string(y) + "): rgb " +
                                   std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                                   std::to_string(c.b);
            }
        }
    }
    return check;
}

double diamondCoverage(const Picture& picture, int cellX, int cellY)
{
    const auto inCell = [&](int x, int y) {
        return maskCell(x, picture.width) == cellX && maskCell(y, picture.height) == cellY;
    };
    const int total = countPixels(picture, [&](Rgb /*c*/, int x, int y) { return inCell(x, y); });
    const int covered =
        countPixels(picture, [&](Rgb c, int x, int y) { return inCell(x, y) && isDiamond(c); });
    return total == 0 ? 0.0 : static_cast<double>(covered) / total;
}

int cubePixels(const Picture& picture)
{
    return countPixels(picture, [](Rgb c, int /*x*/, int /*y*/) { return isCube(c); });
}

std::vector<unsigned char> pixelsWhereMask(const Picture& picture, int mask)
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (expectedMask(x, y, picture.width, picture.height) == mask) {
                const unsigned char* p = picture.at(x, y);
                pixels.insert(pixels.end(), p, p + 3);
            }
        }
    }
    return pixels;
}

std::vector<std::string> startPictureFaults(const Picture& picture)
{
    if (picture.width != 500 || picture.height != 500) {
        return {"the picture is " + std::to_string(picture.width) + "x" +
                std::to_string(picture.height) + ", not 500x500"};
    }
    std::vector<std::string> faults;
    const PictureCheck check = checkPicture(picture, 0.0F, 0.0F);
    if (check.faults > 0) {
        faults.push_back(std::to_string(check.faults) + " pixels break the split, the first at " +
                         check.firstFault);
    }
    const double start = diamondCoverage(picture, 0, 0);
    if (std::abs(start - 0.5) > 0.02 || !isDiamond(colourAt(picture, 5, 40)) ||
        !isYellow(colourAt(picture, 40, 5))) {
        faults.push_back("the diamond does not fill the upper-left half of the lower-left cell (" +
                         std::to_string(start) + " of it)");
    }
    const int cubes = cubePixels(picture);
    if (cubes < 5000) {
        faults.push_back("only " + std::to_string(cubes) + " pixels of cube");
    }
    return faults;
}
