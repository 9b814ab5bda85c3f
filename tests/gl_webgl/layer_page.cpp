// The GL 1.1 layer alone in a page, for its browser tests: a WebGL context on
// the page's canvas, made current, and the layer's calls exported for the
// tests to make one by one. Calls that take or give an array take or give
// `values`, which the tests write and read a number at a time.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <GL/gl.h>

namespace {

GLfloat values[16] = {};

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
