// GL 1.1's two matrix stacks and the GLU calls that multiply onto them,
// computed as GL and GLU do: single-precision matrices, GLU's own arithmetic
// in double precision, rounded when multiplied in.

#include <GL/glu.h>

#include <cmath>

#include "web/fixed_function.h"

namespace {

// Sixteen values column by column: elements 12 to 14 hold the translation, and element k * 4 + row
// is row `row` of column k.
constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int stackDepth = 32;  // GL's minimum for the modelview stack

struct Stack {
    // Only the first entry starts as the identity; the others start as zeros, which are not seen
    // because a push fills an entry before top reaches it.
    Matrix matrices[stackDepth] = {identity};
    int top = 0;
};

Stack modelview;
Stack projection;
// The stack that the matrix calls below change, modelview until glMatrixMode says otherwise.
Stack* current = &modelview;

// current = current x m, both column-major.
void multiply(const double* m)
{
    Matrix& a = current->matrices[current->top];
    // A copy, since the loop overwrites a while later columns still need the old values.
    const Matrix left = a;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += static_cast<double>(left[k * 4 + row]) * m[column * 4 + k];
            }
            // Each sum is kept in double and rounded once, here.
            a[column * 4 + row] = static_cast<GLfloat>(sum);
        }
    }
}

void normalise(double* v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays as it is, as dividing by its length would give NaN.
    if (length > 0.0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

// The result is written element by element, so out must not be a or b.
void cross(const double* a, const double* b, double* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

// Reads the modelview stack whichever one is current. The reference is to the live entry, so later
// calls can change what it shows, and after a push it no longer names the top.
const Matrix& currentModelview()
{
    return modelview.matrices[modelview.top];
}

const Matrix& currentProjection()
{
    return projection.matrices[projection.top];
}

void glMatrixMode(GLenum mode)
{
    // Any other mode leaves the current stack as it was.
    if (mode == GL_MODELVIEW) {
        current = &modelview;
    } else if (mode == GL_PROJECTION) {
        current = &projection;
    }
}

void glLoadIdentity()
{
    current->matrices[current->top] = identity;
}

void glPushMatrix()
{
    // With top at 31 the stack is full and the push does nothing.
    if (current->top + 1 < stackDepth) {
        current->matrices[current->top + 1] = current->matrices[current->top];
        ++current->top;
    }
}

void glPopMatrix()
{
    // The bottom matrix is never popped, so there is always a top to read.
    if (current->top > 0) {
        --current->top;
    }
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    multiply(m);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    double axis[3] = {x, y, z};
    normalise(axis);
    const double radians = angle * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1.0 - c;
    const double ax = axis[0];
    const double ay = axis[1];
    const double az = axis[2];
    // Each line of the initialiser is a column. For 90 degrees about z, c is 0 and s and t are 1
    // (up to rounding), so the first column is 0, 1, 0 and the x axis turns onto y.
    const double m[16] = {t * ax * ax + c,      t * ax * ay + s * az, t * ax * az - s * ay, 0,
                          t * ax * ay - s * az, t * ay * ay + c,      t * ay * az + s * ax, 0,
                          t * ax * az + s * ay, t * ay * az - s * ax, t * az * az + c,      0,
                          0,                    0,                    0,                    1};
    multiply(m);
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    const double radians = fovy / 2.0 * M_PI / 180.0;
    const double depth = zFar - zNear;
    const double sine = std::sin(radians);
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) {
        return;  // GLU leaves the matrix alone here too
    }
    const double cotangent = std::cos(radians) / sine;
    // With zNear 1 and zFar 3, elements 10 and 14 are -2 and -3. A point at z = -1 gets depth -1
    // and w 1, one at z = -3 gets 3 and 3, so after the division by w they land on -1 and 1.
    const double m[16] = {cotangent / aspect,
                          0,
                          0,
                          0,
                          0,
                          cotangent,
                          0,
                          0,
                          0,
                          0,
                          -(zFar + zNear) / depth,
                          -1,
                          0,
                          0,
                          -2.0 * zNear * zFar / depth,
                          0};
    multiply(m);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
               GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    double forward[3] = {centreX - eyeX, centreY - eyeY, centreZ - eyeZ};
    double up[3] = {upX, upY, upZ};
    normalise(forward);
    double side[3];
    cross(forward, up, side);
    normalise(side);
    // The given up need not be perpendicular to the view; this replaces it with one that is,
    // already of unit length because side and forward are.
    cross(side, forward, up);
    const double m[16] = {side[0], up[0], -forward[0], 0, side[1], up[1], -forward[1], 0,
                          side[2], up[2], -forward[2], 0, 0,       0,     0,           1};
    multiply(m);
    // Multiplied in last, so it acts on points first: the eye moves to the origin before the axes
    // turn. An eye at (0, 0, 5) looking at the origin sees the origin at z = -5.
    const double move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -eyeX, -eyeY, -eyeZ, 1};
    multiply(move);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    const double zNear = -1.0;
    const double zFar = 1.0;
    // For left 0 and right 800 the scale is 0.0025 and the offset -1, so x = 0 maps to -1 and x =
    // 800 to 1.
    const double m[16] = {2.0 / (right - left),
                          0,
                          0,
                          0,
                          0,
                          2.0 / (top - bottom),
                          0,
                          0,
                          0,
                          0,
                          -2.0 / (zFar - zNear),
                          0,
                          -(right + left) / (right - left),
                          -(top + bottom) / (top - bottom),
                          -(zFar + zNear) / (zFar - zNear),
                          1};
    multiply(m);
}
