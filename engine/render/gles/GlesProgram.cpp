/*
 * Compiles the two shaders, links them into one GL program and makes that program current with its
 * uniforms set. build() has to succeed before use(), and program_ is stored only after a good
 * link, so a failed attempt leaves ready() false and can be repeated. The shaders pass clamp
 * rectangle and tint through per vertex, which lets quads with different ones share a draw call.
 */
#include "engine/render/gles/GlesProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aClamp;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vTexCoord;
varying vec4 vClamp;
varying vec4 vColor;
void main() {
    // Pixels (origin top-left, y down) to clip space.
    gl_Position = vec4(aPosition * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
    vTexCoord = aTexCoord;
    vClamp = aClamp;
    vColor = aColor;
}
)";

// Texture coordinates of a 1024-texel picture need more than mediump's 10 bits.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vClamp;
varying vec4 vColor;
void main() {
    // The texels went up as B, G, R, A bytes (GlesTextureCache).
    gl_FragColor = texture2D(uTexture, clamp(vTexCoord, vClamp.xy, vClamp.zw)).bgra * vColor;
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Starts at zero so that a query GL rejects, which writes nothing, also counts as a failure.
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::format("GlesRenderer: the %s shader does not compile: %s",
                    kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlesProgram::~GlesProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlesProgram::build() {
    if (program_) return true;
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    // Not tried after a failed vertex shader, so a zero fragment name covers both failures and
    // only one line is logged.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at the next link, so a call moved below glLinkProgram would leave GL's
    // own numbering in place.
    glBindAttribLocation(program, kPosition, "aPosition");
    glBindAttribLocation(program, kTexCoord, "aTexCoord");
    glBindAttribLocation(program, kClamp, "aClamp");
    glBindAttribLocation(program, kColor, "aColor");
    glLinkProgram(program);
    // The attached shaders are only marked for deletion here; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[512] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        Log::format("GlesRenderer: the shader program does not link: %s", message);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    scaleLocation_ = glGetUniformLocation(program, "uScale");
    textureLocation_ = glGetUniformLocation(program, "uTexture");
    return true;
}

void GlesProgram::use(int width, int height) const {
    glUseProgram(program_);
    // Uniforms go to the current program, hence glUseProgram first. At 1024 x 768 the scale is
    // (2/1024, -2/768); with the shader's offset, pixel (0, 0) lands on (-1, 1) and pixel (1024,
    // 768) on (1, -1).
    glUniform2f(scaleLocation_, 2.0f / float(width), -2.0f / float(height));
    glUniform1i(textureLocation_, 0);
}

}  // namespace engine
