#pragma once

#include <string>

// Folder of the shader programs for a shading-language version: "3.1" up to
// and including 1.30 (compared in double precision, so 1.30 read as a float
// counts), otherwise "3.3", also for a version that is not a number.
std::string krShaderFolder(float glslVersion);

constexpr const char* krSplashImage = "textures/logo.png";

// Draws the logo "textures/logo.png" once over the current viewport with the
// "texture" program of the folder for glslVersion; the caller swaps the
// buffers. Clears only the colour buffer. The program, buffers and texture it
// makes are deleted before it returns.
void krDrawSplash(float glslVersion);
