// Draws the layer's triangles with WebGL: one program whose vertex shader
// lights each vertex by GL 1.1's fixed-function equation (Gouraud shading),
// fed with the matrices, lights and material the GL 1.1 calls recorded. The
// program, its buffer and its uniforms are the layer's state's too.

#include <webgl/webgl1.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "gl_webgl/fixed_function.h"

namespace {

// GL 1.1's lighting with the defaults the layer keeps: no attenuation, no
// spot, an infinite viewer, one-sided, no renormalised normals, no emission.
// Colour material has already put the current colour into the material.
const char* const vertexShader = R"(
// (LIGHTS: lightCount, defined before this.)
attribute vec3 position;
attribute vec3 normal;
attribute vec4 colour;
uniform mat4 modelview;
uniform mat4 projection;
uniform mat3 normalMatrix;
uniform bool lit;
uniform vec4 sceneAmbient;
uniform vec4 materialAmbient;
uniform vec4 materialDiffuse;
uniform vec4 materialSpecular;
uniform float shininess;
uniform bool lightOn[LIGHTS];
uniform vec4 lightAmbient[LIGHTS];
uniform vec4 lightDiffuse[LIGHTS];
uniform vec4 lightSpecular[LIGHTS];
uniform vec4 lightPosition[LIGHTS];
varying vec4 shade;

void main()
{
    vec4 eye = modelview * vec4(position, 1.0);
    gl_Position = projection * eye;
    if (!lit) {
        shade = colour;
        return;
    }
    vec3 n = normalMatrix * normal;
    vec3 c = materialAmbient.rgb * sceneAmbient.rgb;
    for (int i = 0; i < LIGHTS; ++i) {
        if (!lightOn[i]) {
            continue;
        }
        vec4 p = lightPosition[i];
        vec3 toLight = normalize(p.w == 0.0 ? p.xyz : p.xyz / p.w - eye.xyz / eye.w);
        float diffuseTerm = max(dot(n, toLight), 0.0);
        c += materialAmbient.rgb * lightAmbient[i].rgb +
             diffuseTerm * materialDiffuse.rgb * lightDiffuse[i].rgb;
        if (diffuseTerm > 0.0) {
            vec3 halfway = normalize(toLight + vec3(0.0, 0.0, 1.0));
            float specularTerm = pow(max(dot(n, halfway), 0.0), shininess);
            c += specularTerm * materialSpecular.rgb * lightSpecular[i].rgb;
        }
    }
    shade = vec4(clamp(c, 0.0, 1.0), clamp(materialDiffuse.a, 0.0, 1.0));
}
)";

// GLSL ES gives fragment floats no default precision, so one has to be declared, and highp is
// optional in WebGL 1's fragment shaders, hence the test. With depthGrey (1, -1) a fragment at
// window depth 0.25 comes out as grey 0.75; the clamp holds other offsets and scales within 0 to
// 1.
const char* const fragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 shade;
// The depth view's greys: offset + scale * window depth, instead of the shade.
uniform bool greyFromDepth;
uniform vec2 depthGrey;

void main()
{
    if (greyFromDepth) {
        float grey = clamp(depthGrey.x + depthGrey.y * gl_FragCoord.z, 0.0, 1.0);
        gl_FragColor = vec4(grey, grey, grey, 1.0);
    } else {
        gl_FragColor = shade;
    }
}
)";

// A shader or program that failed says so on the console in one line, with
// the driver's own words; the frame then draws nothing.
void reportFailure(const char* what, const char* log)
{
    // Works on a copy, since the log is const; each newline becomes a space, so a log of several
    // lines stays one message.
    std::string line = log;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "stencil-demo: the %s failed: %s\n", what, line.c_str());
}

// A shader that does not compile is reported here but still returned. Attached to the program it
// makes the link fail, and that is where createProgram() learns of it.
GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = emscripten_glCreateShader(type);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    GLint compiled = GL_FALSE;
    emscripten_glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Starts out empty so that it prints as an empty string if the driver writes nothing into
        // it.
        char log[1024] = "";
        emscripten_glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        reportFailure(type == GL_VERTEX_SHADER ? "vertex shader's compilation"
                                               : "fragment shader's compilation",
                      log);
    }
    return shader;
}

// Reads the program from the layer, so createProgram() must have stored and linked it first. The
// result is -1 for a name the linked program does not use, which changes() then skips.
GLint uniform(const char* name)
{
    return emscripten_glGetUniformLocation(layer.renderer.program, name);
}

// GL takes an offset into the bound buffer in the place of a pointer.
const void* bufferOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// Returns false, having said why, when the program does not link.
bool createProgram()
{
    Renderer& r = layer.renderer;
    const GLuint program = emscripten_glCreateProgram();
    r.program = program;
    // LIGHTS must be a compile-time constant, because GLSL ES 1.00 wants constant array sizes and
    // loop bounds. Putting the define in front of the source keeps the shader's arrays as long as
    // those setLighting() fills.
    const std::string lit = "#define LIGHTS " + std::to_string(lightCount) + "\n" + vertexShader;
    emscripten_glAttachShader(program, compile(GL_VERTEX_SHADER, lit.c_str()));
    emscripten_glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentShader));
    // Attribute locations take effect at the link, so these calls must come before it. The numbers
    // 0, 1 and 2 are the ones the layout below enables and points at.
    emscripten_glBindAttribLocation(program, 0, "position");
    emscripten_glBindAttribLocation(program, 1, "normal");
    emscripten_glBindAttribLocation(program, 2, "colour");
    emscripten_glLinkProgram(program);
    GLint linked = GL_FALSE;
    emscripten_glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = "";
        emscripten_glGetProgramInfoLog(program, sizeof log, nullptr, log);
        reportFailure("shader program's link", log);
        return false;
    }
    // Filled by position: this order must be that of the fields of Renderer::Uniforms. Two names
    // swapped here would still compile and send values to the wrong uniforms.
    r.uniforms = {uniform("modelview"),       uniform("projection"),
                  uniform("normalMatrix"),    uniform("lit"),
                  uniform("sceneAmbient"),    uniform("materialAmbient"),
                  uniform("materialDiffuse"), uniform("materialSpecular"),
                  uniform("shininess"),       uniform("lightOn"),
                  uniform("lightAmbient"),    uniform("lightDiffuse"),
                  uniform("lightSpecular"),   uniform("lightPosition"),
                  uniform("greyFromDepth"),   uniform("depthGrey")};
    // One program, one buffer and one layout of its vertices, for good.
    emscripten_glUseProgram(program);
    emscripten_glGenBuffers(1, &r.buffer);
    // Stays bound from here on. glVertexAttribPointer ties each attribute to the buffer bound at
    // the time of the call, and drawTriangles() uploads to this binding without binding again.
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, r.buffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    emscripten_glEnableVertexAttribArray(0);
    emscripten_glEnableVertexAttribArray(1);
    emscripten_glEnableVertexAttribArray(2);
    // The offsets follow Vertex if its fields move, but the counts 3, 3 and 4 and the float type
    // are written out and must be changed along with it.
    emscripten_glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                     bufferOffset(offsetof(Vertex, position)));
    emscripten_glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                     bufferOffset(offsetof(Vertex, normal)));
    emscripten_glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                     bufferOffset(offsetof(Vertex, colour)));
    return true;
}

// Whether a uniform's value differs from the one it was last given (the
// program keeps its uniforms from draw to draw), noting the new one.
bool changes(GLint location, const void* value, std::size_t bytes)
{
    // A uniform the program does not use has location -1; there is nothing to send, and the cast
    // below would turn it into an enormous index.
    if (location < 0) {
        return false;
    }
    // Holds, by location, a copy of the bytes last sent. The new value is noted before it is
    // uploaded, so a caller that gets true must upload it, or later draws would take it for sent.
    std::vector<std::vector<unsigned char>>& sent = layer.renderer.sent;
    const auto index = static_cast<std::size_t>(location);
    if (sent.size() <= index) {
        sent.resize(index + 1);
    }
    std::vector<unsigned char>& last = sent[index];
    const auto* data = static_cast<const unsigned char*>(value);
    // An entry never sent is empty, so its size differs and the first value goes through.
    // Comparing bytes means 0.0 and -0.0 count as different, which costs only one more upload.
    if (last.size() == bytes && std::equal(data, data + bytes, last.begin())) {
        return false;
    }
    last.assign(data, data + bytes);
    return true;
}

// Serves the shader's bool uniforms too: GL takes integers for them, zero as false and anything
// else as true.
void setInts(GLint location, int count, const GLint* value)
{
    if (changes(location, value, sizeof(GLint) * static_cast<std::size_t>(count))) {
        emscripten_glUniform1iv(location, count, value);
    }
}

void setFloat(GLint location, GLfloat value)
{
    if (changes(location, &value, sizeof value)) {
        emscripten_glUniform1f(location, value);
    }
}

// The count is in vec4s, not floats: value must hold 4 * count floats, and a count of 2 compares
// and sends 32 bytes.
void setVectors(GLint location, int count, const GLfloat* value)
{
    if (changes(location, value, 4 * sizeof(GLfloat) * static_cast<std::size_t>(count))) {
        emscripten_glUniform4fv(location, count, value);
    }
}

// The size is 4 or 3, the matrix's side, and value holds size * size floats by columns. WebGL 1
// accepts only GL_FALSE for the transpose argument, so the order has to be right beforehand.
void setMatrix(GLint location, int size, const GLfloat* value)
{
    if (changes(location, value, sizeof(GLfloat) * static_cast<std::size_t>(size * size))) {
        if (size == 4) {
            emscripten_glUniformMatrix4fv(location, 1, GL_FALSE, value);
        } else {
            emscripten_glUniformMatrix3fv(location, 1, GL_FALSE, value);
        }
    }
}

// The inverse transpose of the modelview's upper 3 x 3, which turns normals.
void normalMatrixOf(const Matrix& m, GLfloat* out)
{
    // Row by row: a b c / d e f / g h k.
    const GLfloat a = m[0];
    // The modelview is stored by columns, the element at a row and column being m[column * 4 +
    // row]: b, in row 0 of column 1, is m[4].
    const GLfloat b = m[4];
    const GLfloat c = m[8];
    const GLfloat d = m[1];
    const GLfloat e = m[5];
    const GLfloat f = m[9];
    const GLfloat g = m[2];
    const GLfloat h = m[6];
    const GLfloat k = m[10];
    // The alternating signs are already worked in: the second is f * g - d * k, not d * k - f * g.
    const GLfloat cofactors[9] = {e * k - f * h, f * g - d * k, d * h - e * g,
                                  c * h - b * k, a * k - c * g, b * g - a * h,
                                  b * f - c * e, c * d - a * f, a * e - b * d};
    // Expands along the first row, whose cofactors are already at hand.
    const GLfloat determinant = a * cofactors[0] + b * cofactors[1] + c * cofactors[2];
    // A modelview that flattens space has no inverse. A scale of zero makes the normals zero, so
    // the shader's diffuse and specular terms vanish and the ambient light remains, with no
    // division by zero.
    const GLfloat scale = determinant == 0.0F ? 0.0F : 1.0F / determinant;
    // The cofactors are listed row by row; GL wants the matrix column by column.
    for (int column = 0; column < 3; ++column) {
        // Cofactors over the determinant are already the inverse transpose; only the storage order
        // changes here. For a scaling by 2 along x the diagonal cofactors are 1, 2, 2 and the
        // determinant 2, giving 0.5, 1, 1.
        for (int row = 0; row < 3; ++row) {
            out[column * 3 + row] = cofactors[row * 3 + column] * scale;
        }
    }
}

// Sends the whole lighting state on each draw, even with lighting off, and leaves it to changes()
// to drop what the program already has.
void setLighting(const Renderer::Uniforms& uniforms)
{
    const Lighting& l = layer.lighting;
    const GLint lit = l.enabled ? 1 : 0;
    setInts(uniforms.lit, 1, &lit);
    setVectors(uniforms.sceneAmbient, 1, l.sceneAmbient);
    setVectors(uniforms.materialAmbient, 1, l.front.ambient);
    setVectors(uniforms.materialDiffuse, 1, l.front.diffuse);
    setVectors(uniforms.materialSpecular, 1, l.front.specular);
    setFloat(uniforms.shininess, l.front.shininess);
    GLint lightOn[lightCount];
    GLfloat ambient[4 * lightCount];
    GLfloat diffuse[4 * lightCount];
    GLfloat specular[4 * lightCount];
    // Copied as they stand: the shader compares them with the vertex in eye space, so the layer
    // must hold light positions already in eye coordinates.
    GLfloat position[4 * lightCount];
    for (int i = 0; i < lightCount; ++i) {
        const Light& light = l.lights[i];
        lightOn[i] = light.enabled ? 1 : 0;
        for (int j = 0; j < 4; ++j) {
            // Each uniform array goes up in one call, so the lights lie end to end: component 2 of
            // light 1 is at index 6.
            ambient[4 * i + j] = light.ambient[j];
            diffuse[4 * i + j] = light.diffuse[j];
            specular[4 * i + j] = light.specular[j];
            position[4 * i + j] = light.position[j];
        }
    }
    setInts(uniforms.lightOn, lightCount, lightOn);
    setVectors(uniforms.lightAmbient, lightCount, ambient);
    setVectors(uniforms.lightDiffuse, lightCount, diffuse);
    setVectors(uniforms.lightSpecular, lightCount, specular);
    setVectors(uniforms.lightPosition, lightCount, position);
}

}  // namespace

// Reads matrices, lighting and material as they are at the call, so vertices meant for one state
// must be drawn before that state changes. Three vertices make a triangle.
void drawTriangles(const std::vector<Vertex>& vertices)
{
    if (vertices.empty()) {
        return;
    }
    Renderer& r = layer.renderer;
    // Built at the first draw that has vertices. A failure is remembered too, so it is reported
    // once and not tried again at each frame.
    if (r.state == Renderer::Program::notYet) {
        r.state = createProgram() ? Renderer::Program::linked : Renderer::Program::failed;
    }
    if (r.state == Renderer::Program::failed) {
        return;
    }
    const Renderer::Uniforms& uniforms = r.uniforms;
    setMatrix(uniforms.modelview, 4, currentModelview().data());
    setMatrix(uniforms.projection, 4, currentProjection().data());
    GLfloat normalMatrix[9];
    normalMatrixOf(currentModelview(), normalMatrix);
    setMatrix(uniforms.normalMatrix, 3, normalMatrix);
    setLighting(uniforms);
    const GLint greyFromDepth = r.greyFromDepth ? 1 : 0;
    setInts(uniforms.greyFromDepth, 1, &greyFromDepth);
    // The only vec2 uniform, so it calls changes() itself instead of going through a setter.
    if (changes(uniforms.depthGrey, r.grey, sizeof r.grey)) {
        emscripten_glUniform2fv(uniforms.depthGrey, 1, r.grey);
    }

    // Replaces the buffer's whole store at each draw, so the vertices need not outlive the call
    // and their number may vary freely.
    emscripten_glBufferData(GL_ARRAY_BUFFER,
                            static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                            vertices.data(), GL_STREAM_DRAW);
    emscripten_glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// Only records the values; they reach the shader at the next drawTriangles(), so triangles already
// drawn keep their colours.
void setGreyFromDepth(bool on, GLfloat offset, GLfloat scale)
{
    layer.renderer.greyFromDepth = on;
    layer.renderer.grey[0] = offset;
    layer.renderer.grey[1] = scale;
}
