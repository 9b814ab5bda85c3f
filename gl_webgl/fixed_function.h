#pragma once

// The GL 1.1 layer on WebGL: the fixed-function calls that WebGL lacks,
// recorded into one state (below) that the renderer draws with. Every other
// GL call the scene and the explorer make (the stencil, depth and colour
// settings, clears, glGetIntegerv, glIsEnabled, glViewport) is WebGL's own,
// through Emscripten.
//
// The calls it provides, by file:
//   matrices.cpp       glMatrixMode glLoadIdentity glPushMatrix glPopMatrix
//                      glTranslatef glRotatef gluPerspective gluLookAt
//                      gluOrtho2D, and glGetFloatv for the two matrices
//   lighting_state.cpp glEnable glDisable (lighting's switches; the rest are
//                      WebGL's) glShadeModel glColorMaterial glLightModelfv
//                      glLightfv glMaterialfv glMateriali glGetLightfv
//   immediate.cpp      glColor3f glNormal3f glBegin glVertex3f glVertex2f
//                      glEnd glRectf
//   attributes.cpp     glPushAttrib glPopAttrib
//   layer_state.cpp    glGetError
//
// What it does not draw it refuses as GL refuses a wrong call: the state is
// left alone and an error is recorded, which glGetError returns before
// WebGL's own (GL_INVALID_ENUM for a primitive but GL_QUADS, GL_FLAT, a
// light past GL_LIGHT1, a back or two-sided material, a light or material
// value it does not keep; GL_INVALID_VALUE for attribute groups it does not
// save; GL_STACK_OVERFLOW and GL_STACK_UNDERFLOW for the matrix and
// attribute stacks; GL_INVALID_OPERATION for glBegin inside glBegin, glEnd
// outside).

#include <GL/gl.h>

#include <array>
#include <vector>

using Matrix = std::array<GLfloat, 16>;  // column-major, as GL keeps it

constexpr int matrixStackDepth = 32;  // GL's minimum for the modelview stack

struct MatrixStack {
    Matrix matrices[matrixStackDepth] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    int top = 0;
};

struct Light {
    bool enabled = false;
    GLfloat ambient[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    GLfloat diffuse[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    GLfloat specular[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    // In eye coordinates: turned by the modelview in force when it was given.
    GLfloat position[4] = {0.0F, 0.0F, 1.0F, 0.0F};
};

struct Material {
    GLfloat ambient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
    GLfloat diffuse[4] = {0.8F, 0.8F, 0.8F, 1.0F};
    GLfloat specular[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    GLfloat shininess = 0.0F;
};

constexpr int lightCount = 2;

struct Lighting {
    bool enabled = false;
    bool colourMaterial = false;
    GLfloat sceneAmbient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
    Light lights[lightCount];
    Material front;  // the one material drawn: lighting is one-sided
};

// Everything the layer keeps of GL's state, in one place. (The attribute
// stack's saved copies are attributes.cpp's, and the vertices between
// glBegin and glEnd immediate.cpp's.)
struct LayerState {
    MatrixStack modelview;
    MatrixStack projection;
    GLenum matrixMode = GL_MODELVIEW;
    // GL's initial state, with light 0's white diffuse and specular.
    Lighting lighting;
    // Immediate mode's current colour and normal, which outlive every
    // glBegin/glEnd pair (the diamond is lit with the normal the cube left).
    GLfloat colour[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    GLfloat normal[3] = {0.0F, 0.0F, 1.0F};
    // The first error since glGetError last read one, as GL keeps it.
    GLenum error = GL_NO_ERROR;
};
extern LayerState layer;

// Records `error` unless an earlier one is still unread.
void recordError(GLenum error);

const Matrix& currentModelview();
const Matrix& currentProjection();

struct Vertex {
    GLfloat position[3];
    GLfloat normal[3];
    GLfloat colour[4];
};

// Draws independent triangles with the current matrices and lighting
// (the quads of immediate mode, split).
void drawTriangles(const std::vector<Vertex>& vertices);

// The depth view's drawing, which WebGL cannot read back: while on, every
// fragment drawn gets the grey offset + scale * its window depth
// (gl_FragCoord.z), clamped to black..white, instead of its colour.
void setGreyFromDepth(bool on, GLfloat offset, GLfloat scale);
