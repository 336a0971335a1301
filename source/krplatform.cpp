#include "krplatform.h"

#include "krerror.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

#ifdef __APPLE__
namespace {

// The path of the running program, as the system gives it.
std::string executablePath()
{
    std::vector<char> buffer(4096, '\0');
    uint32_t size = 2048;
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) {
        throw KRFatalError("Error! The program's path is longer than 2048 characters");
    }
    return std::string(buffer.data());
}

} // namespace
#endif

std::string krExecutableFolder(const std::string& path)
{
    constexpr size_t tail = 19;
    if (path.size() <= tail) {
        throw KRFatalError("Error! The program's path \"" + path + "\" is too short to hold its folder");
    }
    return path.substr(0, path.size() - tail);
}

std::string krProgramDirectory()
{
#ifdef __APPLE__
    return krExecutableFolder(executablePath());
#else
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return ".";
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
#endif
}

// ---- Linux / macOS differences of the window ----------------------------
const KRPlatformWindowRules& krPlatformWindowRules()
{
#ifdef __APPLE__
    static const KRPlatformWindowRules rules{3, 3, GLFW_OPENGL_CORE_PROFILE, true, true, true, false};
#else
    static const KRPlatformWindowRules rules{3, 1, GLFW_OPENGL_ANY_PROFILE, false, false, false, true};
#endif
    return rules;
}

bool krIsCameraHomeKey(int key)
{
#ifdef __APPLE__
    return key == GLFW_KEY_HOME || key == GLFW_KEY_H;
#else
    return key == GLFW_KEY_HOME;
#endif
}

void getCurrentDirectory()
{
#ifdef __APPLE__
    const std::string folder = krExecutableFolder(executablePath());
    if (chdir(folder.c_str()) != 0) {
        throw KRFatalError("Error! Can't change to the program's folder \"" + folder +
                           "\": " + std::strerror(errno));
    }
#endif
}
