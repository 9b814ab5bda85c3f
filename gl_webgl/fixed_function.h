#pragma once

// The GL 1.1 layer on WebGL: the fixed-function calls that WebGL lacks,
// recorded into one state (below) that the renderer draws with. Every other
// GL call the scene and the explorer make (the stencil, depth and colour
// settings, clears, glGetIntegerv, glViewport) is WebGL's own, through
// Emscripten.
//
// The calls it provides, by file:
//   matrices.cpp       glMatrixMode glLoadIdentity glPushMatrix glPopMatrix
//                      glTranslatef glRotatef gluPerspective gluLookAt
//                      gluOrtho2D, and glGetFloatv for the two matrices
//   lighting_state.cpp glEnable glDisable glIsEnabled (lighting's switches;
//                      the rest are WebGL's) glShadeModel glColorMaterial
//                      glLightModelfv glLightfv glMaterialfv glMateriali
//                      glGetLightfv
//   immediate.cpp      glColor3f glNormal3f glBegin glVertex3f glVertex2f
//                      glEnd glRectf
//   attributes.cpp     glPushAttrib glPopAttrib
//   layer_state.cpp    glGetError
//
// What it cannot draw it refuses as GL refuses a wrong call: the state is
// left alone and an error is recorded, which glGetError returns before
// WebGL's own (GL_INVALID_ENUM for a primitive but GL_QUADS, GL_FLAT, a back
// or two-sided material, a light or material value it does not keep;
// GL_STACK_OVERFLOW and GL_STACK_UNDERFLOW for the matrix and attribute
// stacks; GL_INVALID_OPERATION for glBegin inside glBegin, glEnd outside,
// glRectf inside). Whatever GL accepts of the rest it accepts: GL's eight
// lights, every attribute group.

#include <GL/gl.h>

#include <array>
#include <vector>

using Matrix = std::array<GLfloat, 16>;  // column-major, as GL keeps it

constexpr int matrixStackDepth = 32;  // GL's minimum for the modelview stack

struct MatrixStack {
    Matrix matrices[matrixStackDepth] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    int top = 0;
};

struct Vertex {
    GLfloat position[3];
    GLfloat normal[3];
    GLfloat colour[4];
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

constexpr int lightCount = 8;  // GL's GL_LIGHT0 to GL_LIGHT7

struct Lighting {
    bool enabled = false;
    bool colourMaterial = false;
    GLfloat sceneAmbient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
    Light lights[lightCount];
    Material front;  // the one material drawn: lighting is one-sided
};

// Between glBegin and glEnd: the vertices as given, and the triangles they
// are split into (kept, so that frames allocate nothing).
struct Immediate {
    bool inside = false;
    std::vector<Vertex> gathered;
    std::vector<Vertex> triangles;
};

// The switches among GL 1.1's enables that are WebGL's own, and the values of
// GL 1.1's attribute groups that WebGL keeps (attributes.cpp lists them).
constexpr int webglSwitchCount = 7;
constexpr int webglValueCount = 19;

// What one glPushAttrib saved: the groups asked for, and what the layer and
// WebGL keep of them.
struct SavedAttributes {
    GLbitfield groups = 0;
    GLfloat colour[4] = {};
    GLfloat normal[3] = {};
    GLenum matrixMode = GL_MODELVIEW;
    Lighting lighting;
    bool webglSwitches[webglSwitchCount] = {};
    GLint webglInts[webglValueCount][4] = {};
    GLfloat webglFloats[webglValueCount][4] = {};
};

constexpr int attributeStackDepth = 16;  // GL's minimum

struct AttributeStack {
    SavedAttributes saved[attributeStackDepth];
    int used = 0;
};

// The renderer's WebGL program, its buffer, its uniforms' locations and the
// value last given to each (a WebGL call costs the browser far more than a
// comparison, so a uniform is set only when its value changes).
struct Renderer {
    enum class Program { notYet, linked, failed } state = Program::notYet;
    GLuint program = 0;
    GLuint buffer = 0;
    struct Uniforms {
        GLint modelview, projection, normalMatrix, lit, sceneAmbient;
        GLint materialAmbient, materialDiffuse, materialSpecular, shininess;
        GLint lightOn, lightAmbient, lightDiffuse, lightSpecular, lightPosition;
        GLint greyFromDepth, depthGrey;
    } uniforms = {};
    std::vector<std::vector<unsigned char>> sent;  // by location
    // The depth view's greys (setGreyFromDepth): offset and scale.
    bool greyFromDepth = false;
    GLfloat grey[2] = {0.0F, 0.0F};
};

// Everything the layer keeps, of GL's state and of its own, in one place.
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
    Immediate immediate;
    AttributeStack attributes;
    Renderer renderer;
    // The first error since glGetError last read one, as GL keeps it.
    GLenum error = GL_NO_ERROR;
};
extern LayerState layer;

// Records `error` unless an earlier one is still unread.
void recordError(GLenum error);

const Matrix& currentModelview();
const Matrix& currentProjection();

// Draws independent triangles with the current matrices and lighting
// (the quads of immediate mode, split).
void drawTriangles(const std::vector<Vertex>& vertices);

// The depth view's drawing, which WebGL cannot read back: while on, every
// fragment drawn gets the grey offset + scale * its window depth
// (gl_FragCoord.z), clamped to black..white, instead of its colour.
void setGreyFromDepth(bool on, GLfloat offset, GLfloat scale);
