#pragma once

#include "krgl.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

// One GLSL program from a vertex file and a fragment file. Everything happens
// in the constructor: both files are read whole (up to a NUL byte, if any),
// compiled and linked, and the shader objects deleted. A compile or link
// failure is not fatal: one red line on standard output. A file that cannot
// be read is fatal (KRFatalError). Needs a current context with the GL entry
// points bound.
class KRShader {
public:
    KRShader(const std::string& vertexPath, const std::string& fragmentPath);
    // Deletes the program.
    virtual ~KRShader();
    KRShader(const KRShader&) = delete;
    KRShader& operator=(const KRShader&) = delete;

    // Makes the program current.
    virtual void useProgram();

    // The GL program id; drawing code looks its uniforms up with it.
    GLuint program = 0;

private:
    static std::string readSource(const std::string& path);
    void compile(GLuint shader, const std::string& source, const char* kind, const std::string& path);
    std::string takeLog(GLuint object, bool isProgram);

    std::string vertexPath_;
    std::string fragmentPath_;
    // The texts handed to the compiler; kept for the object's life.
    std::string vertexSource_;
    std::string fragmentSource_;
    GLint status_ = 0;
    std::array<char, 1024> infoLog_;
    GLint logLength_ = 1024;
};

// Uploads a matrix of this engine (glm's natural column-major form) to a
// uniform of the current program.
void krUniformMatrix4(GLint location, const glm::mat4& matrix);
