// The GL 1.1 layer alone in a page, for its browser tests: a WebGL context on
// the page's canvas, made current, and the layer's calls exported for the
// tests to make one by one, with WebGL's own calls the scene makes through
// Emscripten (the stencil's, the clears, glGetIntegerv: scene_ before each
// name). Calls that take or give an array take or give `values` (`ints` for
// integers), which the tests write and read a number at a time.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <GL/gl.h>

namespace {

GLfloat values[16] = {};
GLint ints[16] = {};  // for the calls that give integers (glGetIntegerv)

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE GLfloat* layerValues()
{
    return values;
}

extern "C" EMSCRIPTEN_KEEPALIVE void setLayerValue(int index, GLfloat value)
{
    values[index] = value;
}

extern "C" EMSCRIPTEN_KEEPALIVE GLfloat layerValue(int index)
{
    return values[index];
}

extern "C" EMSCRIPTEN_KEEPALIVE GLint* layerInts()
{
    return ints;
}

extern "C" EMSCRIPTEN_KEEPALIVE GLint layerInt(int index)
{
    return ints[index];
}

// WebGL's own calls, as the scene and the explorer make them through
// Emscripten (whose GL calls are the page's JavaScript, not exports of its
// own): the tests call scene_glStencilOp as they would call glStencilOp.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" EMSCRIPTEN_KEEPALIVE void scene_glStencilFunc(GLenum func, GLint ref, GLuint mask)
{
    glStencilFunc(func, ref, mask);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glStencilOp(GLenum fail, GLenum depthFail,
                                                       GLenum depthPass)
{
    glStencilOp(fail, depthFail, depthPass);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glStencilMask(GLuint mask)
{
    glStencilMask(mask);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glClearStencil(GLint value)
{
    glClearStencil(value);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    glClearColor(r, g, b, a);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glClearDepth(GLdouble depth)
{
    glClearDepth(depth);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glClear(GLbitfield mask)
{
    glClear(mask);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glDepthFunc(GLenum func)
{
    glDepthFunc(func);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glViewport(GLint x, GLint y, GLsizei width,
                                                      GLsizei height)
{
    glViewport(x, y, width, height);
}

extern "C" EMSCRIPTEN_KEEPALIVE void scene_glGetIntegerv(GLenum name, GLint* out)
{
    glGetIntegerv(name, out);
}
// NOLINTEND(readability-identifier-naming)

int main()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_log(EM_LOG_ERROR, "no WebGL context on #canvas");
        return 1;
    }
    return 0;
}
