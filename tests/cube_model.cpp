/*
 * Works out where two cubes fall in the window and how they are lit, by plain matrix arithmetic on
 * column vectors. Corners go through a place matrix into a space where the eye stands at (0, 0, 5)
 * and lighting is done; the projection then includes the camera's move, and dividing by w gives
 * window pixels. modelCubes builds outlines and visible faces this way, and insideBy and shadeAt
 * query them for single points, relying on their counter-clockwise corner order.
 */
#include "tests/cube_model.h"

#include <algorithm>
#include <cmath>

#include "tests/cube_lighting.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Row-major 4 x 4.
using Matrix = std::array<double, 16>;

// The product applies b first, then a, to a column vector.
Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix m{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k) {
                m[4 * row + column] += a[4 * row + k] * b[4 * k + column];
            }
        }
    }
    return m;
}

std::array<double, 4> transform(const Matrix& m, const std::array<double, 4>& v)
{
    std::array<double, 4> out{};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            out[row] += m[4 * row + k] * v[k];
        }
    }
    return out;
}

Matrix translation(double x, double y, double z)
{
    return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}

// A positive angle turns +z towards +x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
Matrix turnAboutY(double degrees)
{
    const double c = std::cos(degrees * pi / 180.0);
    const double s = std::sin(degrees * pi / 180.0);
    return {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
}

// Dividing by 360 rather than 180 also halves the full vertical angle: for 80 degrees f is 1 /
// tan(40 degrees), about 1.19. The last row makes w the distance in front of the camera.
Matrix perspective(double fovyDegrees, double aspect, double zNear, double zFar)
{
    const double f = 1.0 / std::tan(fovyDegrees * pi / 360.0);
    return {f / aspect,
            0,
            0,
            0,
            0,
            f,
            0,
            0,
            0,
            0,
            (zFar + zNear) / (zNear - zFar),
            2.0 * zFar * zNear / (zNear - zFar),
            0,
            0,
            -1,
            0};
}

Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Divides by the length, so v must not be the zero vector.
Vec3 normalised(Vec3 v)
{
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, that is, for a counter-clockwise turn with y upwards.
double cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: the sorted points build the lower chain from left to right, then the
// upper one back. It needs points to work on, as the second loop starts from size - 1.
std::vector<Point> convexHull(std::vector<Point> points)
{
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point p : points) {
        // Drops the last point while it makes no left turn; <= also drops duplicates and points
        // along a straight edge.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The bound lower keeps the upper chain from popping the rightmost point, where the lower
    // chain ended.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the starting point again, so that last copy goes.
    hull.resize(k - 1);
    return hull;
}

// The lit colour of a vertex: a global ambient light and two point lights
// with the scene's colours, no attenuation, the viewer at infinity along +z.
Colour lightVertex(const Vec3& position, const Vec3& normal, const CubeSetting& setting)
{
    const auto colour = [](const double(&rgb)[3]) { return Colour{rgb[0], rgb[1], rgb[2]}; };
    const Colour material = colour(cubeLighting::material);
    const Colour ambient = colour(cubeLighting::ambient);
    const Colour diffuse = colour(cubeLighting::diffuse);
    const Colour specular = colour(cubeLighting::specular);
    Colour c = {0.0, 0.0, 0.0};
    const auto add = [&c](double weight, Colour light, Colour reflectance) {
        c.r += weight * light.r * reflectance.r;
        c.g += weight * light.g * reflectance.g;
        c.b += weight * light.b * reflectance.b;
    };
    add(1.0, ambient, material);
    for (const Vec3 light : {setting.light0, setting.light1}) {
        // Each light's ambient part counts even when the light is behind the face: with the global
        // one, red starts at 3 * 0.24725 * 0.5, about 0.371.
        add(1.0, ambient, material);
        const Vec3 toLight = normalised(light - position);
        const double facing = dot(normal, toLight);
        // A light behind the face adds neither diffuse nor specular.
        if (facing > 0.0) {
            add(facing, diffuse, material);
            const Vec3 half = normalised(toLight + Vec3{0.0, 0.0, 1.0});
            add(std::pow(std::max(0.0, dot(normal, half)), cubeLighting::shininess), specular,
                {1.0, 1.0, 1.0});
        }
    }
    const auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
    return {clamp(c.r), clamp(c.g), clamp(c.b)};
}

// Projects the eight corners for the outline, then builds each face that looks towards the eye.
// modelview may only turn and move, because normals go through it directly and must keep length 1.
Cube modelCube(const Matrix& modelview, const Matrix& projection, const CubeSetting& setting)
{
    const Vec3 eye = {0.0, 0.0, 5.0};
    // Gives the window position and hands w back through the pointer. As the projection holds the
    // camera's move, w is 5 - z: 5 at the spinning cube's centre, 10 at the standing one's.
    const auto toWindow = [&](const std::array<double, 4>& inEye, double* w) {
        const std::array<double, 4> clip = transform(projection, inEye);
        *w = clip[3];
        return Point{(clip[0] / clip[3] + 1.0) * 0.5 * setting.width,
                     (clip[1] / clip[3] + 1.0) * 0.5 * setting.height};
    };
    Cube cube;
    std::vector<Point> corners;
    for (const double x : {-1.0, 1.0}) {
        for (const double y : {-1.0, 1.0}) {
            for (const double z : {-1.0, 1.0}) {
                double w = 0.0;
                corners.push_back(toWindow(transform(modelview, {x, y, z, 1.0}), &w));
            }
        }
    }
    cube.hull = convexHull(corners);

    // Each face: the axis it is normal to and its side; its corners go round
    // the other two axes.
    const double round[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const char* const names[3][2] = {{"-x", "+x"}, {"-y", "+y"}, {"-z", "+z"}};
    for (int axis = 0; axis < 3; ++axis) {
        for (const double side : {-1.0, 1.0}) {
            std::array<double, 4> n = {0, 0, 0, 0};
            n[axis] = side;
            const std::array<double, 4> turned = transform(modelview, n);  // no scaling
            const Vec3 normal = {turned[0], turned[1], turned[2]};
            Face face{};
            face.name = names[axis][side > 0.0 ? 1 : 0];
            std::array<Vec3, 4> inEye{};
            for (int i = 0; i < 4; ++i) {
                std::array<double, 4> v = {0, 0, 0, 1};
                v[axis] = side;
                // Taking the next two axes in cyclic order makes the corners counter-clockwise
                // seen from the positive side, and clockwise from the negative one.
                v[(axis + 1) % 3] = round[i][0];
                v[(axis + 2) % 3] = round[i][1];
                const std::array<double, 4> e = transform(modelview, v);
                inEye[i] = {e[0], e[1], e[2]};
                face.corner[i] = toWindow(e, &face.w[i]);
                face.colour[i] = lightVertex(inEye[i], normal, setting);
            }
            // One corner is enough, since the whole face lies in one plane. A face seen exactly
            // edge-on is dropped too.
            if (dot(normal, eye - inEye[0]) <= 0.0) {
                continue;
            }
            // All three arrays turn round together, so that one index still names one corner in
            // each.
            if (cross(face.corner[0], face.corner[1], face.corner[2]) < 0.0) {
                std::reverse(face.corner.begin(), face.corner.end());
                std::reverse(face.w.begin(), face.w.end());
                std::reverse(face.colour.begin(), face.colour.end());
            }
            cube.faces.push_back(face);
        }
    }
    return cube;
}

// The cross product divided by the edge's length is the signed distance to that edge's line, and
// the smallest one wins. In the square from (0, 0) to (10, 10), (3, 5) gives 3 and (12, 5) gives
// -2.
double insideOf(const Point* polygon, std::size_t corners, Point p)
{
    double inside = 1e9;
    for (std::size_t i = 0; i < corners; ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % corners];
        inside = std::min(inside, cross(a, b, p) / std::hypot(b.x - a.x, b.y - a.y));
    }
    return inside;
}

// The camera: its perspective, with the look from (0, 0, 5) at the origin
// (+y up), which moves the world 5 away.
Matrix cameraProjection(const CubeSetting& setting)
{
    // Aspect as the program stores it, in single precision.
    const auto aspect =
        static_cast<double>(static_cast<float>(setting.width * 1.0 / std::max(setting.height, 1)));
    return multiply(perspective(80.0, aspect, 0.01, 200.0), translation(0.0, 0.0, -5.0));
}

// Where the spinning cube, then the standing one, stand in eye space.
std::array<Matrix, 2> cubePlaces(const CubeSetting& setting)
{
    // The turn is applied before the move, so each cube turns about its own axis instead of
    // circling the origin.
    return {multiply(translation(1, 0, 0), turnAboutY(setting.angle)),
            multiply(translation(-1, 0, -5), turnAboutY(45.0))};
}

}  // namespace

std::array<Cube, 2> modelCubes(const CubeSetting& setting)
{
    const Matrix projection = cameraProjection(setting);
    const std::array<Matrix, 2> places = cubePlaces(setting);
    return {modelCube(places[0], projection, setting), modelCube(places[1], projection, setting)};
}

DepthRange cornersDepthRange(const CubeSetting& setting)
{
    const Matrix projection = cameraProjection(setting);
    DepthRange range{1.0, 0.0};
    for (const Matrix& place : cubePlaces(setting)) {
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick the corner's signs: 5 is (1, -1, 1).
            const std::array<double, 4> corner = {(i & 1) != 0 ? 1.0 : -1.0,
                                                  (i & 2) != 0 ? 1.0 : -1.0,
                                                  (i & 4) != 0 ? 1.0 : -1.0, 1.0};
            const std::array<double, 4> clip = transform(projection, transform(place, corner));
            const double depth = (clip[2] / clip[3] + 1.0) * 0.5;
            range.nearest = std::min(range.nearest, depth);
            range.farthest = std::max(range.farthest, depth);
        }
    }
    return range;
}

double insideBy(const std::vector<Point>& polygon, Point p)
{
    return insideOf(polygon.data(), polygon.size(), p);
}

double insideBy(const std::array<Point, 4>& quad, Point p)
{
    return insideOf(quad.data(), quad.size(), p);
}

// Blends the corner colours over one triangle, so p should lie inside the face: outside it some
// shares turn negative.
Colour shadeAt(const Face& face, int diagonal, Point p)
{
    const int a = diagonal;
    const int c = diagonal + 2;
    // The triangle (a, a+1, c) or (a, c, a+3) that holds p.
    const int b = cross(face.corner[a], face.corner[c], p) <= 0.0 ? a + 1 : (a + 3) % 4;
    const int v[3] = {a, b, c};
    double weight[3];
    double total = 0.0;
    for (int i = 0; i < 3; ++i) {
        // Window-space barycentric weight, divided by w: perspective-correct.
        weight[i] =
            cross(p, face.corner[v[(i + 1) % 3]], face.corner[v[(i + 2) % 3]]) / face.w[v[i]];
        total += weight[i];
    }
    Colour out = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        // With b = a+3 the corners run clockwise, so weights and total are both negative and the
        // shares still come out positive. Dividing by w favours nearer corners: equal areas at w 4
        // and 6 share as 0.6 to 0.4.
        const double share = weight[i] / total;
        out.r += share * face.colour[v[i]].r;
        out.g += share * face.colour[v[i]].g;
        out.b += share * face.colour[v[i]].b;
    }
    return out;
}
