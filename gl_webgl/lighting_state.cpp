// GL 1.1's lighting state: GL's eight lights, the light model, the front
// material, colour material, and the switches for them, which WebGL does not
// know and the vertex shader reads instead. Every other switch goes to WebGL.

#include <algorithm>
#include <array>

#include "gl_webgl/fixed_function.h"
#include "scene/transform.h"

// WebGL's own switches, under the names Emscripten also gives them so that
// this layer can take over glEnable and glDisable.
extern "C" void emscripten_glEnable(GLenum cap);
extern "C" void emscripten_glDisable(GLenum cap);
extern "C" GLboolean emscripten_glIsEnabled(GLenum cap);

namespace {

// Null for what is not one of GL's lights.
Light* lightOf(GLenum light)
{
    const auto index = static_cast<int>(light) - GL_LIGHT0;
    return index >= 0 && index < lightCount ? &layer.lighting.lights[index] : nullptr;
}

// The layer's switch that `cap` names; null for WebGL's own.
bool* fixedFunctionSwitch(GLenum cap)
{
    if (cap == GL_LIGHTING) {
        return &layer.lighting.enabled;
    }
    if (cap == GL_COLOR_MATERIAL) {
        return &layer.lighting.colourMaterial;
    }
    if (Light* light = lightOf(cap)) {
        return &light->enabled;
    }
    return nullptr;
}

// The member holding a light's four values that `pname` names, as glLightfv
// gives them and glGetLightfv reads them; null for any other name.
using LightValues = GLfloat (Light::*)[4];
LightValues lightValues(GLenum pname)
{
    switch (pname) {
    case GL_AMBIENT:
        return &Light::ambient;
    case GL_DIFFUSE:
        return &Light::diffuse;
    case GL_SPECULAR:
        return &Light::specular;
    case GL_POSITION:
        return &Light::position;
    default:
        return nullptr;
    }
}

}  // namespace

void glEnable(GLenum cap)
{
    if (bool* on = fixedFunctionSwitch(cap)) {
        *on = true;
    } else {
        emscripten_glEnable(cap);
    }
}

void glDisable(GLenum cap)
{
    if (bool* on = fixedFunctionSwitch(cap)) {
        *on = false;
    } else {
        emscripten_glDisable(cap);
    }
}

GLboolean glIsEnabled(GLenum cap)
{
    if (const bool* on = fixedFunctionSwitch(cap)) {
        return *on ? GL_TRUE : GL_FALSE;
    }
    return emscripten_glIsEnabled(cap);
}

void glShadeModel(GLenum mode)
{
    // Colours are interpolated across every triangle, as GL_SMOOTH asks;
    // GL_FLAT is not drawn by this layer.
    if (mode != GL_SMOOTH) {
        recordError(GL_INVALID_ENUM);
    }
}

void glColorMaterial(GLenum face, GLenum mode)
{
    // The colour tracks the front material's ambient and diffuse
    // (immediate.cpp), the mode the scene asks for and the only one drawn.
    if ((face != GL_FRONT && face != GL_FRONT_AND_BACK) || mode != GL_AMBIENT_AND_DIFFUSE) {
        recordError(GL_INVALID_ENUM);
    }
}

void glLightModelfv(GLenum pname, const GLfloat* params)
{
    if (pname != GL_LIGHT_MODEL_AMBIENT) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    std::copy_n(params, 4, layer.lighting.sceneAmbient);
}

void glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    Light* target = lightOf(light);
    if (target == nullptr || (pname != GL_POSITION && lightValues(pname) == nullptr)) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    if (pname == GL_POSITION) {
        // Into eye coordinates now, through whatever modelview is in force.
        const std::array<GLfloat, 4> eye =
            transformed(currentModelview().data(),
                        std::array<GLfloat, 4>{params[0], params[1], params[2], params[3]});
        std::copy(eye.begin(), eye.end(), target->position);
    } else if (const LightValues values = lightValues(pname); values != nullptr) {
        std::copy_n(params, 4, target->*values);
    }
}

void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    if (face != GL_FRONT && face != GL_FRONT_AND_BACK) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    Material& m = layer.lighting.front;
    switch (pname) {
    case GL_AMBIENT:
        std::copy_n(params, 4, m.ambient);
        break;
    case GL_DIFFUSE:
        std::copy_n(params, 4, m.diffuse);
        break;
    case GL_AMBIENT_AND_DIFFUSE:
        std::copy_n(params, 4, m.ambient);
        std::copy_n(params, 4, m.diffuse);
        break;
    case GL_SPECULAR:
        std::copy_n(params, 4, m.specular);
        break;
    case GL_SHININESS:
        m.shininess = params[0];
        break;
    default:
        recordError(GL_INVALID_ENUM);
        break;
    }
}

void glMateriali(GLenum face, GLenum pname, GLint param)
{
    const GLfloat value[4] = {static_cast<GLfloat>(param), 0.0F, 0.0F, 0.0F};
    glMaterialfv(face, pname, value);
}

void glGetLightfv(GLenum light, GLenum pname, GLfloat* params)
{
    const Light* source = lightOf(light);
    const LightValues values = lightValues(pname);
    if (source == nullptr || values == nullptr) {
        recordError(GL_INVALID_ENUM);
        return;
    }
    std::copy_n(source->*values, 4, params);
}
