#pragma once

// The fixed-function state that WebGL does not keep, shared by the parts of
// the layer that implement GL 1.1 on it: the matrix stacks (matrices.cpp),
// the lights and the material (lighting_state.cpp), immediate mode
// (immediate.cpp), the attribute stack (attributes.cpp) and the drawing
// itself (renderer.cpp).

#include <GL/gl.h>

#include <array>
#include <vector>

using Matrix = std::array<GLfloat, 16>;  // column-major, as GL keeps it

const Matrix& currentModelview();
const Matrix& currentProjection();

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
    Material front;
};

// GL's initial state to begin with, with light 0's white diffuse and specular.
extern Lighting lighting;

// Immediate mode's current colour and normal (immediate.cpp).
extern GLfloat currentColour[4];
extern GLfloat currentNormal[3];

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
