#pragma once

#include <array>
#include <vector>

// The two cubes as the program's camera should show them, worked out in
// double precision from the scene's own numbers, with no GL: a 2-unit cube
// turned about its vertical axis and placed in eye space, seen through an
// 80-degree perspective (near 0.01, far 200) from (0, 0, 5) looking at the
// origin, lit per vertex by the fixed-function lighting equation and shaded
// smoothly across each face.

struct Vec3 {
    double x, y, z;
};

struct Colour {
    double r, g, b;  // 0 to 1
};

struct Point {
    double x, y;  // window pixels, from the bottom-left corner
};

// One face that faces the eye: its corners in the window, their clip-space
// w (for perspective-correct shading), and the lit colour at each.
struct Face {
    const char* name;  // which face of the cube model: "+x", "-z", ...
    std::array<Point, 4> corner;
    std::array<double, 4> w;
    std::array<Colour, 4> colour;
};

struct Cube {
    std::vector<Point> hull;  // the silhouette: the corners' convex hull, counter-clockwise
    std::vector<Face> faces;  // the faces the eye sees
};

// What the cubes are modelled for: the window, the turn and the lights.
struct CubeSetting {
    int width;
    int height;
    double angle;  // the spinning cube's turn, degrees
    Vec3 light0;   // eye-space light positions
    Vec3 light1;
};

// The spinning cube, then the standing one. The first is always the nearer:
// where the two overlap on the window it hides the second.
std::array<Cube, 2> modelCubes(const CubeSetting& setting);

// How far (x, y) lies inside a convex, counter-clockwise polygon, in pixels:
// its distance to the nearest edge's line, negative outside.
double insideBy(const std::vector<Point>& polygon, Point p);
double insideBy(const std::array<Point, 4>& quad, Point p);

// The colour smooth shading gives the face at window point p when the quad is
// drawn as two triangles split along the diagonal from corner `diagonal`
// (0 or 1) to the opposite one. GL leaves the split to the implementation.
Colour shadeAt(const Face& face, int diagonal, Point p);

// The window depths (0 near, 1 far, GL's default depth range) of the
// nearest and the farthest of the two cubes' 16 corners.
struct DepthRange {
    double nearest;
    double farthest;
};
DepthRange cornersDepthRange(const CubeSetting& setting);
