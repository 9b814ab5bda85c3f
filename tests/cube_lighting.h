#pragma once

// How the scene lights the cubes: colour material makes (0.5, 0.3, 0) their
// ambient and diffuse reflectance, their specular reflectance is white with
// shininess 20, and the global ambient and both lights carry these colours.
// Shared by the cube model and the picture classifier.
namespace cubeLighting {

constexpr double material[3] = {0.5, 0.3, 0.0};
constexpr double ambient[3] = {0.24725, 0.1995, 0.07};
constexpr double diffuse[3] = {0.75164, 0.60648, 0.22648};
constexpr double specular[3] = {0.626281, 0.555802, 0.366065};
constexpr double shininess = 20.0;

}  // namespace cubeLighting
