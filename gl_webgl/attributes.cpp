// GL 1.1's attribute stack (in the layer's state). Every group GL knows is
// accepted; each is saved and put back as far as anything here keeps it: the
// layer's own state (the current colour and normal, the lights and the
// material and their switches, the matrix mode) and WebGL's (its switches,
// and the values listed below). The other groups (fog, texturing, pixel
// transfer, evaluators, lists, accumulation, points, stipples) hold nothing
// this layer or WebGL keeps.

#include <algorithm>
#include <iterator>

#include "gl_webgl/fixed_function.h"

extern "C" void emscripten_glEnable(GLenum cap);
extern "C" void emscripten_glDisable(GLenum cap);

namespace {

// WebGL's switches among GL 1.1's enables, each saved with GL_ENABLE_BIT and
// with its own group too.
struct WebglSwitch {
    GLenum cap;
    GLbitfield group;
};
constexpr WebglSwitch webglSwitches[] = {
    {GL_DEPTH_TEST, GL_DEPTH_BUFFER_BIT}, {GL_STENCIL_TEST, GL_STENCIL_BUFFER_BIT},
    {GL_CULL_FACE, GL_POLYGON_BIT},       {GL_POLYGON_OFFSET_FILL, GL_POLYGON_BIT},
    {GL_BLEND, GL_COLOR_BUFFER_BIT},      {GL_DITHER, GL_COLOR_BUFFER_BIT},
    {GL_SCISSOR_TEST, GL_SCISSOR_BIT}};
static_assert(std::size(webglSwitches) == webglSwitchCount);

bool savesSwitch(GLbitfield mask, const WebglSwitch& s)
{
    return (mask & (GL_ENABLE_BIT | s.group)) != 0;
}

// WebGL's values in GL 1.1's groups (up to four numbers each), read as
// integers or as floats.
struct WebglValue {
    GLbitfield group;
    GLenum name;
    bool isFloat;
};
constexpr WebglValue webglValues[] = {
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_FUNC, false},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_REF, false},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_VALUE_MASK, false},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_FAIL, false},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_PASS_DEPTH_FAIL, false},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_PASS_DEPTH_PASS, false},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_WRITEMASK, false},
    {GL_STENCIL_BUFFER_BIT, GL_STENCIL_CLEAR_VALUE, false},
    {GL_DEPTH_BUFFER_BIT, GL_DEPTH_FUNC, false},
    {GL_DEPTH_BUFFER_BIT, GL_DEPTH_WRITEMASK, false},
    {GL_DEPTH_BUFFER_BIT, GL_DEPTH_CLEAR_VALUE, true},
    {GL_COLOR_BUFFER_BIT, GL_COLOR_CLEAR_VALUE, true},
    {GL_COLOR_BUFFER_BIT, GL_COLOR_WRITEMASK, false},
    {GL_VIEWPORT_BIT, GL_VIEWPORT, false},
    {GL_VIEWPORT_BIT, GL_DEPTH_RANGE, true},
    {GL_SCISSOR_BIT, GL_SCISSOR_BOX, false},
    {GL_POLYGON_BIT, GL_CULL_FACE_MODE, false},
    {GL_POLYGON_BIT, GL_FRONT_FACE, false},
    {GL_LINE_BIT, GL_LINE_WIDTH, true},
};
static_assert(std::size(webglValues) == webglValueCount);

// The index of `name` in webglValues.
constexpr int at(GLenum name)
{
    for (int i = 0; i < webglValueCount; ++i) {
        if (webglValues[i].name == name) {
            return i;
        }
    }
    return -1;
}

void setWebglSwitch(GLenum cap, bool on)
{
    if (on) {
        emscripten_glEnable(cap);
    } else {
        emscripten_glDisable(cap);
    }
}

// Gives WebGL back the values `saved` holds of `group`.
void restoreWebglValues(GLbitfield group, const SavedAttributes& saved)
{
    const auto ints = [&saved](GLenum name) { return saved.webglInts[at(name)]; };
    const auto floats = [&saved](GLenum name) { return saved.webglFloats[at(name)]; };
    const auto enumOf = [&ints](GLenum name) { return static_cast<GLenum>(ints(name)[0]); };
    switch (group) {
    case GL_STENCIL_BUFFER_BIT:
        glStencilFunc(enumOf(GL_STENCIL_FUNC), ints(GL_STENCIL_REF)[0],
                      static_cast<GLuint>(ints(GL_STENCIL_VALUE_MASK)[0]));
        glStencilOp(enumOf(GL_STENCIL_FAIL), enumOf(GL_STENCIL_PASS_DEPTH_FAIL),
                    enumOf(GL_STENCIL_PASS_DEPTH_PASS));
        glStencilMask(static_cast<GLuint>(ints(GL_STENCIL_WRITEMASK)[0]));
        glClearStencil(ints(GL_STENCIL_CLEAR_VALUE)[0]);
        break;
    case GL_DEPTH_BUFFER_BIT:
        glDepthFunc(enumOf(GL_DEPTH_FUNC));
        glDepthMask(static_cast<GLboolean>(ints(GL_DEPTH_WRITEMASK)[0]));
        glClearDepth(floats(GL_DEPTH_CLEAR_VALUE)[0]);
        break;
    case GL_COLOR_BUFFER_BIT: {
        const GLfloat* clear = floats(GL_COLOR_CLEAR_VALUE);
        const GLint* mask = ints(GL_COLOR_WRITEMASK);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glColorMask(static_cast<GLboolean>(mask[0]), static_cast<GLboolean>(mask[1]),
                    static_cast<GLboolean>(mask[2]), static_cast<GLboolean>(mask[3]));
        break;
    }
    case GL_VIEWPORT_BIT: {
        const GLint* box = ints(GL_VIEWPORT);
        glViewport(box[0], box[1], box[2], box[3]);
        glDepthRange(floats(GL_DEPTH_RANGE)[0], floats(GL_DEPTH_RANGE)[1]);
        break;
    }
    case GL_SCISSOR_BIT: {
        const GLint* box = ints(GL_SCISSOR_BOX);
        glScissor(box[0], box[1], box[2], box[3]);
        break;
    }
    case GL_POLYGON_BIT:
        glCullFace(enumOf(GL_CULL_FACE_MODE));
        glFrontFace(enumOf(GL_FRONT_FACE));
        break;
    case GL_LINE_BIT:
        glLineWidth(floats(GL_LINE_WIDTH)[0]);
        break;
    default:
        break;
    }
}

constexpr GLbitfield webglGroups[] = {
    GL_STENCIL_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_COLOR_BUFFER_BIT, GL_VIEWPORT_BIT,
    GL_SCISSOR_BIT,        GL_POLYGON_BIT,      GL_LINE_BIT};

}  // namespace

void glPushAttrib(GLbitfield mask)
{
    AttributeStack& stack = layer.attributes;
    if (stack.used == attributeStackDepth) {
        recordError(GL_STACK_OVERFLOW);
        return;
    }
    // Nothing from an earlier push may stand in for a value not read now.
    SavedAttributes& saved = stack.saved[stack.used++] = SavedAttributes{};
    saved.groups = mask;
    std::copy_n(layer.colour, 4, saved.colour);
    std::copy_n(layer.normal, 3, saved.normal);
    saved.matrixMode = layer.matrixMode;
    saved.lighting = layer.lighting;
    for (int i = 0; i < webglSwitchCount; ++i) {
        if (savesSwitch(mask, webglSwitches[i])) {
            saved.webglSwitches[i] = glIsEnabled(webglSwitches[i].cap) == GL_TRUE;
        }
    }
    for (int i = 0; i < webglValueCount; ++i) {
        const WebglValue& value = webglValues[i];
        if ((mask & value.group) == 0) {
            continue;
        }
        if (value.isFloat) {
            glGetFloatv(value.name, saved.webglFloats[i]);
        } else {
            glGetIntegerv(value.name, saved.webglInts[i]);
        }
    }
}

void glPopAttrib()
{
    AttributeStack& stack = layer.attributes;
    if (stack.used == 0) {
        recordError(GL_STACK_UNDERFLOW);
        return;
    }
    const SavedAttributes& saved = stack.saved[--stack.used];
    if ((saved.groups & GL_CURRENT_BIT) != 0) {
        std::copy_n(saved.colour, 4, layer.colour);
        std::copy_n(saved.normal, 3, layer.normal);
    }
    if ((saved.groups & GL_TRANSFORM_BIT) != 0) {
        layer.matrixMode = saved.matrixMode;
    }
    if ((saved.groups & GL_LIGHTING_BIT) != 0) {
        layer.lighting = saved.lighting;
    } else if ((saved.groups & GL_ENABLE_BIT) != 0) {
        layer.lighting.enabled = saved.lighting.enabled;
        layer.lighting.colourMaterial = saved.lighting.colourMaterial;
        for (int i = 0; i < lightCount; ++i) {
            layer.lighting.lights[i].enabled = saved.lighting.lights[i].enabled;
        }
    }
    for (int i = 0; i < webglSwitchCount; ++i) {
        if (savesSwitch(saved.groups, webglSwitches[i])) {
            setWebglSwitch(webglSwitches[i].cap, saved.webglSwitches[i]);
        }
    }
    for (const GLbitfield group : webglGroups) {
        if ((saved.groups & group) != 0) {
            restoreWebglValues(group, saved);
        }
    }
}
