// GL 1.1's two matrix stacks and the GLU calls that multiply onto them, with
// Mesa's and GLU's arithmetic: single-precision matrices multiplied in single
// precision, GLU's perspective worked out in double and rounded as it is
// multiplied in. The last bit matters where a face is seen exactly edge on
// (the spinning cube at 0 and 180 degrees): its sign decides whether the face
// is culled or drawn as a sliver.

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "gl_webgl/fixed_function.h"

namespace {

constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

MatrixStack& currentStack()
{
    return layer.matrixMode == GL_PROJECTION ? layer.projection : layer.modelview;
}

Matrix& current()
{
    return currentStack().matrices[currentStack().top];
}

// current = current x m, both column-major, summed as Mesa sums.
void multiply(const GLfloat* m)
{
    Matrix& a = current();
    const Matrix left = a;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            a[column * 4 + row] = left[row] * m[column * 4] + left[4 + row] * m[column * 4 + 1] +
                                  left[8 + row] * m[column * 4 + 2] +
                                  left[12 + row] * m[column * 4 + 3];
        }
    }
}

void multiply(const double* m)
{
    GLfloat rounded[16];
    for (int i = 0; i < 16; ++i) {
        rounded[i] = static_cast<GLfloat>(m[i]);
    }
    multiply(rounded);
}

void normalise(double* v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0.0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

void cross(const double* a, const double* b, double* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

const Matrix& currentModelview()
{
    return layer.modelview.matrices[layer.modelview.top];
}

const Matrix& currentProjection()
{
    return layer.projection.matrices[layer.projection.top];
}

// GL_TEXTURE is GL's too, but no texture is drawn here.
void glMatrixMode(GLenum mode)
{
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    layer.matrixMode = mode;
}

void glLoadIdentity()
{
    current() = identity;
}

void glPushMatrix()
{
    MatrixStack& stack = currentStack();
    if (stack.top + 1 == matrixStackDepth) {
        recordError(GL_STACK_OVERFLOW);
        return;
    }
    stack.matrices[stack.top + 1] = stack.matrices[stack.top];
    ++stack.top;
}

void glPopMatrix()
{
    MatrixStack& stack = currentStack();
    if (stack.top == 0) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    --stack.top;
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    Matrix& m = current();
    for (int row = 0; row < 4; ++row) {
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
}

// About any axis, with Mesa's arithmetic: about a coordinate axis (the
// scene turns the diamond about z and the cubes about y) the matrix is made
// of the sine and cosine alone, about any other from the axis made unit
// length, and about an axis too short to have a direction not at all.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    const auto s = static_cast<GLfloat>(std::sin(static_cast<GLfloat>(angle * M_PI / 180.0)));
    const auto c = static_cast<GLfloat>(std::cos(static_cast<GLfloat>(angle * M_PI / 180.0)));
    GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // m[column * 4 + row]
    if (x == 0.0F && y == 0.0F && z != 0.0F) {
        const GLfloat sz = z < 0.0F ? -s : s;
        m[0] = c;
        m[5] = c;
        m[1] = sz;
        m[4] = -sz;
    } else if (x == 0.0F && z == 0.0F && y != 0.0F) {
        const GLfloat sy = y < 0.0F ? -s : s;
        m[0] = c;
        m[10] = c;
        m[8] = sy;
        m[2] = -sy;
    } else if (y == 0.0F && z == 0.0F && x != 0.0F) {
        const GLfloat sx = x < 0.0F ? -s : s;
        m[5] = c;
        m[10] = c;
        m[6] = sx;
        m[9] = -sx;
    } else {
        const GLfloat length = std::sqrt(x * x + y * y + z * z);
        if (length <= 1.0e-4F) {
            return;
        }
        x /= length;
        y /= length;
        z /= length;
        // Each product rounded where Mesa rounds it.
        const GLfloat xx = x * x;
        const GLfloat yy = y * y;
        const GLfloat zz = z * z;
        const GLfloat xy = x * y;
        const GLfloat yz = y * z;
        const GLfloat zx = z * x;
        const GLfloat xs = x * s;
        const GLfloat ys = y * s;
        const GLfloat zs = z * s;
        const GLfloat oneMinusC = 1.0F - c;
        m[0] = oneMinusC * xx + c;
        m[4] = oneMinusC * xy - zs;
        m[8] = oneMinusC * zx + ys;
        m[1] = oneMinusC * xy + zs;
        m[5] = oneMinusC * yy + c;
        m[9] = oneMinusC * yz - xs;
        m[2] = oneMinusC * zx - ys;
        m[6] = oneMinusC * yz + xs;
        m[10] = oneMinusC * zz + c;
    }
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
    cross(side, forward, up);
    const double m[16] = {side[0], up[0], -forward[0], 0, side[1], up[1], -forward[1], 0,
                          side[2], up[2], -forward[2], 0, 0,       0,     0,           1};
    multiply(m);
    const double move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -eyeX, -eyeY, -eyeZ, 1};
    multiply(move);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    const double zNear = -1.0;
    const double zFar = 1.0;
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

extern "C" void emscripten_glGetFloatv(GLenum pname, GLfloat* params);

// The two matrices are the layer's; every other value is WebGL's own.
void glGetFloatv(GLenum pname, GLfloat* params)
{
    if (pname == GL_MODELVIEW_MATRIX || pname == GL_PROJECTION_MATRIX) {
        const Matrix& m = pname == GL_MODELVIEW_MATRIX ? currentModelview() : currentProjection();
        std::copy(m.begin(), m.end(), params);
        return;
    }
    emscripten_glGetFloatv(pname, params);
}
