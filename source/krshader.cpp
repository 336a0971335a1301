#include "krshader.h"

#include "krerror.h"

#include <glm/gtc/type_ptr.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A shader object deleted when its owner leaves scope, or earlier by reset().
class ShaderObject {
public:
    explicit ShaderObject(GLenum type) : id_(glCreateShader(type)) {}
    ~ShaderObject() { reset(); }
    ShaderObject(const ShaderObject&) = delete;
    ShaderObject& operator=(const ShaderObject&) = delete;

    GLuint id() const { return id_; }
    void reset()
    {
        if (id_ != 0) {
            glDeleteShader(id_);
            id_ = 0;
        }
    }

private:
    GLuint id_;
};

constexpr const char* kRed = "\x1b[01;31m";
constexpr const char* kReset = "\x1b[0m";

void writeErrorLine(const std::string& red, const std::string& log)
{
    const std::string line = kRed + red + kReset + " " + log + " \n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

KRShader::KRShader(const std::string& vertexPath, const std::string& fragmentPath)
    : vertexPath_(vertexPath), fragmentPath_(fragmentPath)
{
    infoLog_.fill(static_cast<char>(0xFF));
    // Both files are read before any GL object is made.
    vertexSource_ = readSource(vertexPath_);
    fragmentSource_ = readSource(fragmentPath_);

    ShaderObject vertexShader(GL_VERTEX_SHADER);
    compile(vertexShader.id(), vertexSource_, "Vertex", vertexPath_);
    ShaderObject fragmentShader(GL_FRAGMENT_SHADER);
    compile(fragmentShader.id(), fragmentSource_, "Fragment", fragmentPath_);

    program = glCreateProgram();
    glAttachShader(program, vertexShader.id());
    glAttachShader(program, fragmentShader.id());
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &status_);
    if (status_ == 0) {
        writeErrorLine("ERROR! Shader link failed\n", takeLog(program, true));
    }
    vertexShader.reset();
    fragmentShader.reset();
}

KRShader::~KRShader()
{
    if (program != 0) {
        glDeleteProgram(program);
    }
}

void KRShader::useProgram()
{
    glUseProgram(program);
}

GLint KRShader::uniformLocation(const char* name) const
{
    for (const Uniform& u : uniforms_) {
        if (u.name == name) {
            return u.location;
        }
    }
    const GLint location = glGetUniformLocation(program, name);
    uniforms_.push_back({name, location});
    return location;
}

// The whole file, byte for byte, a last line without line break included.
std::string KRShader::readSource(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) {
        throw KRFatalError("Cannot open file `" + path + "' in mode `r' (" + std::strerror(errno) + ")");
    }
    std::string text;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, count);
    }
    if (std::ferror(file.get()) != 0) {
        throw KRFatalError("Cannot read file `" + path + "' (" + std::strerror(errno) + ")");
    }
    return text;
}

void KRShader::compile(GLuint shader, const std::string& source, const char* kind, const std::string& path)
{
    // No length array: the compiler reads up to the first NUL.
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status_);
    if (status_ == 0) {
        writeErrorLine("ERROR! File: " + path + ". " + kind + " shader compilation failed", takeLog(shader, false));
    }
}

std::string KRShader::takeLog(GLuint object, bool isProgram)
{
    const auto size = static_cast<GLsizei>(infoLog_.size());
    if (isProgram) {
        glGetProgramInfoLog(object, size, &logLength_, infoLog_.data());
    } else {
        glGetShaderInfoLog(object, size, &logLength_, infoLog_.data());
    }
    const GLint length = logLength_ < 0 ? 0 : (logLength_ > size ? size : logLength_);
    return std::string(infoLog_.data(), static_cast<size_t>(length));
}

void krUniformMatrix4(GLint location, const glm::mat4& matrix)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
}
