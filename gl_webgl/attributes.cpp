// GL 1.1's attribute stack, for the groups the explorer's overlays save and
// put back: the current colour and normal, the switches, the lights and the
// material, and the stencil settings. The layer keeps the first three
// itself; the stencil settings and the other switches are WebGL's own.

#include <algorithm>
#include <iterator>

#include "gl_webgl/fixed_function.h"

extern "C" void emscripten_glEnable(GLenum cap);
extern "C" void emscripten_glDisable(GLenum cap);

namespace {

// WebGL's switches among GL 1.1's enables.
constexpr GLenum webglSwitches[] = {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_BLEND};
constexpr int webglSwitchCount = static_cast<int>(std::size(webglSwitches));
constexpr GLenum stencilSettings[] = {GL_STENCIL_FUNC,
                                      GL_STENCIL_REF,
                                      GL_STENCIL_VALUE_MASK,
                                      GL_STENCIL_FAIL,
                                      GL_STENCIL_PASS_DEPTH_FAIL,
                                      GL_STENCIL_PASS_DEPTH_PASS,
                                      GL_STENCIL_WRITEMASK,
                                      GL_STENCIL_CLEAR_VALUE};
constexpr int stencilSettingCount = static_cast<int>(std::size(stencilSettings));

struct Saved {
    GLbitfield groups = 0;
    GLfloat colour[4] = {};
    GLfloat normal[3] = {};
    Lighting lights;
    bool webgl[webglSwitchCount] = {};
    GLint stencil[stencilSettingCount] = {};
};

// GL's smallest allowed depth; kept, so that frames allocate nothing.
constexpr int depth = 16;
Saved stack[depth];
int used = 0;

void setWebglSwitch(GLenum cap, bool on)
{
    if (on) {
        emscripten_glEnable(cap);
    } else {
        emscripten_glDisable(cap);
    }
}

// The groups this stack saves and puts back.
constexpr GLbitfield keptGroups =
    GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_STENCIL_BUFFER_BIT;

}  // namespace

void glPushAttrib(GLbitfield mask)
{
    if ((mask & ~keptGroups) != 0) {
        recordError(GL_INVALID_VALUE);
        return;
    }
    if (used == depth) {
        recordError(GL_STACK_OVERFLOW);
        return;
    }
    Saved& saved = stack[used++];
    saved.groups = mask;
    std::copy_n(layer.colour, 4, saved.colour);
    std::copy_n(layer.normal, 3, saved.normal);
    saved.lights = layer.lighting;
    for (int i = 0; i < webglSwitchCount; ++i) {
        saved.webgl[i] = glIsEnabled(webglSwitches[i]) == GL_TRUE;
    }
    for (int i = 0; i < stencilSettingCount; ++i) {
        glGetIntegerv(stencilSettings[i], &saved.stencil[i]);
    }
}

void glPopAttrib()
{
    if (used == 0) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    const Saved& saved = stack[--used];
    if ((saved.groups & GL_CURRENT_BIT) != 0) {
        std::copy_n(saved.colour, 4, layer.colour);
        std::copy_n(saved.normal, 3, layer.normal);
    }
    if ((saved.groups & GL_LIGHTING_BIT) != 0) {
        layer.lighting = saved.lights;
    } else if ((saved.groups & GL_ENABLE_BIT) != 0) {
        layer.lighting.enabled = saved.lights.enabled;
        layer.lighting.colourMaterial = saved.lights.colourMaterial;
        for (int i = 0; i < lightCount; ++i) {
            layer.lighting.lights[i].enabled = saved.lights.lights[i].enabled;
        }
    }
    if ((saved.groups & GL_ENABLE_BIT) != 0) {
        for (int i = 0; i < webglSwitchCount; ++i) {
            setWebglSwitch(webglSwitches[i], saved.webgl[i]);
        }
    }
    if ((saved.groups & GL_STENCIL_BUFFER_BIT) != 0) {
        const GLint* s = saved.stencil;
        glStencilFunc(static_cast<GLenum>(s[0]), s[1], static_cast<GLuint>(s[2]));
        glStencilOp(static_cast<GLenum>(s[3]), static_cast<GLenum>(s[4]),
                    static_cast<GLenum>(s[5]));
        glStencilMask(static_cast<GLuint>(s[6]));
        glClearStencil(s[7]);
    }
}
