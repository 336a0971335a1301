#pragma once

#include "krlibrary.h"

// The program's shared libraries, loaded by file name at run time in this
// order: OpenGL (1.0 and 1.1 entry points) and GLFW before GLFW starts; the
// other OpenGL entry points, FreeImage, Assimp and FreeType once a context is
// current. Each step throws KRFatalError naming the files tried.
void krBindOpenGLBase(const KRLibraryNames& names = krLibraryNames());
void krBindGLFW(const KRLibraryNames& names = krLibraryNames());
// An entry point of the bound GLFW that the program may do without (such as
// one of a single platform), or null.
void* krFindGLFWEntry(const char* name);
// Binds the OpenGL entry points above 1.1 up to the current context's version
// (at most 3.3). Needs a current context and GLFW.
void krBindOpenGLExtended();
void krBindFreeImage(const KRLibraryNames& names = krLibraryNames());
void krBindAssimp(const KRLibraryNames& names = krLibraryNames());
void krBindFreeType(const KRLibraryNames& names = krLibraryNames());

// Parses the leading "major.minor" of a GL_VERSION string ("4.5 (Compatibility
// Profile) Mesa 22.3.6" -> 4, 5). Returns false when there is none.
bool krParseGLVersion(const char* text, int& major, int& minor);
