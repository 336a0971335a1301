#pragma once

#include "krgl.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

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

    // The location of a uniform of this program, -1 when it has none. Asked
    // of the driver the first time a name is asked for, then remembered: the
    // locations are fixed once the program is linked.
    GLint uniformLocation(const char* name) const;

    // The GL program id.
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

    struct Uniform {
        std::string name;
        GLint location;
    };
    // Few names per program: a linear walk beats hashing.
    mutable std::vector<Uniform> uniforms_;
};

// Uploads a matrix of this engine (glm's natural column-major form) to a
// uniform of the current program.
void krUniformMatrix4(GLint location, const glm::mat4& matrix);
