/*
 * Builds a linked shader program from two sources, or throws with the driver's log. Both stages
 * are compiled first, then attached and linked, and each failing step deletes the GL objects made
 * so far, because a constructor that throws never reaches the destructor.
 */
#include "engine/render/GlProgram.h"

#include "engine/base/Failure.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// The info log of a shader or program that failed to build, through the query pair of its kind.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint id, GetParameter getParameter, GetLog getLog) {
    GLint size = 0;
    getParameter(id, GL_INFO_LOG_LENGTH, &size);
    // The reported length can be 0, so at least one zeroed byte is kept and the buffer always
    // reads as a terminated string.
    std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
    getLog(id, size, nullptr, log.data());
    return log.data();
}

GLuint Compile(std::string_view program, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a null character.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is copied out before the delete.
        const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw Failure(fmt::format("gl: {} shader of [{}] does not compile: {}",
                                  stage == GL_VERTEX_SHADER ? "vertex" : "fragment", program, log));
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(name) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // While attached, a shader is only marked for deletion; it goes away with the program, so no
    // handles need keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(id_);
        throw Failure(fmt::format("gl: program [{}] does not link: {}", name_, log));
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace engine
