#pragma once
// A linked OpenGL shader program, and setting its uniforms by location.

#include <epoxy/gl.h>

#include "engine/math.hpp"

namespace desktop {

class GlProgram {
public:
    // Compiles and links; throws std::runtime_error with the driver's log when it fails.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    // Look locations up once; the setters act on the program in use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    static void Set(GLint location, int value);
    static void Set(GLint location, float value);
    static void Set(GLint location, const engine::Vec2& value);
    static void Set(GLint location, const engine::Vec3& value);
    static void Set(GLint location, const engine::Vec4& value);
    static void Set(GLint location, const glm::mat3& value);
    static void Set(GLint location, const engine::Mat4& value);

private:
    GLuint id_ = 0;
};

}  // namespace desktop
