/*
 * Builds a program from two shader sources and owns it until destruction. A failed compile or link
 * is thrown as an exception with the driver's log, so a constructed object holds a linked program.
 * All of it, the destructor included, needs the OpenGL context to be current.
 */
#include "app/desktop/gl_program.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace desktop {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 when there is no log; one zeroed
    // character then still makes a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read first, as it goes away with the shader.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("A shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Attached shaders are only marked here; the driver frees them once the program is deleted, so
    // nothing has to remember their ids.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id_, true);
        // A constructor that throws gets no destructor call, so the program is deleted here.
        glDeleteProgram(id_);
        throw std::runtime_error("A shader program does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// OpenGL ignores a location of -1, so setting a uniform the linker dropped does nothing.
void GlProgram::Set(GLint location, int value) { glUniform1i(location, value); }
void GlProgram::Set(GLint location, float value) { glUniform1f(location, value); }
void GlProgram::Set(GLint location, const engine::Vec2& value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(GLint location, const engine::Vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(GLint location, const engine::Vec4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(GLint location, const glm::mat3& value) {
    // No transposing: glm stores matrices by column, as OpenGL expects.
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(GLint location, const engine::Mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace desktop
