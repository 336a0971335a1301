#pragma once

#include <string>

// Everything that differs between the Linux and the macOS build lives in this
// module: where the program's folder is, the context hints and the start-up
// steps of the window that depend on the platform.

// The folder that holds the program's resources and libs/: the working
// directory on Linux; on macOS the executable's path less its last 19
// characters.
std::string krProgramDirectory();

// The executable's path less its last 19 characters (the macOS rule for the
// program's folder). Throws KRFatalError for a path of 19 characters or less.
std::string krExecutableFolder(const std::string& executablePath);

// What the window does differently per platform when it is created.
struct KRPlatformWindowRules {
    int contextMajor;
    int contextMinor;
    int profile;               // GLFW_OPENGL_ANY_PROFILE or GLFW_OPENGL_CORE_PROFILE
    bool forwardCompatible;    // hint set between the profile and resizable hints
    bool resizableAfterCreate; // window attribute set again once it exists
    bool viewportAtCreate;     // context made current before centring, viewport set to width x height
    bool loadsAssimp;
};
const KRPlatformWindowRules& krPlatformWindowRules();

// The keys that put the camera back to its start: Home everywhere, and on
// macOS also H (Mac keyboards often lack a Home key). GLFW key codes.
bool krIsCameraHomeKey(int key);

// macOS: makes the program's folder the working directory. Linux: nothing to
// do, the program is started from its own folder.
void getCurrentDirectory();
