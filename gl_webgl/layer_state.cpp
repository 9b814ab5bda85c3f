// The layer's state (fixed_function.h) and its errors.

#include <emscripten/emscripten.h>

#include <algorithm>

#include "gl_webgl/fixed_function.h"

extern "C" GLenum emscripten_glGetError();

namespace {

LayerState initialState()
{
    LayerState initial;
    std::fill_n(initial.lighting.lights[0].diffuse, 4, 1.0F);
    std::fill_n(initial.lighting.lights[0].specular, 4, 1.0F);
    return initial;
}

}  // namespace

LayerState layer = initialState();

void recordError(GLenum error)
{
    if (layer.error == GL_NO_ERROR) {
        layer.error = error;
    }
}

// The layer's error, then WebGL's: like GL with several errors unread, one
// at a time in no promised order. In the page's exports too (_glGetError),
// so that its tests can ask at any frame.
extern "C" EMSCRIPTEN_KEEPALIVE GLenum glGetError()
{
    if (layer.error != GL_NO_ERROR) {
        const GLenum error = layer.error;
        layer.error = GL_NO_ERROR;
        return error;
    }
    return emscripten_glGetError();
}
