#include "krlibraries.h"

#include "krerror.h"
#include "krfreeimage.h"
#include "krfreetype.h"
#include "krgl.h"
#include "krglfw.h"

#include <cstdio>

KR_GLFW_FUNCTIONS(KR_DEFINE_ENTRY)
KR_FREETYPE_FUNCTIONS(KR_DEFINE_ENTRY)
KR_FREEIMAGE_FUNCTIONS(KR_DEFINE_ENTRY)

namespace {

struct Loaded {
    KRSharedLibrary openGL;
    KRSharedLibrary glfw;
    KRSharedLibrary freeImage;
    KRSharedLibrary assimp;
    KRSharedLibrary freeType;
};

Loaded& loaded()
{
    static Loaded libraries;
    return libraries;
}

} // namespace

void krBindOpenGLBase(const KRLibraryNames& names)
{
    KRSharedLibrary& library = loaded().openGL;
    library = KRSharedLibrary::loadFirst(names.openGL);
    for (int i = 0; i < krglEntryCount; ++i) {
        const KRGLEntry& entry = krglEntries[i];
        if (entry.major == 1 && entry.minor <= 1) {
            *entry.slot = library.require(entry.name);
        }
    }
}

void krBindGLFW(const KRLibraryNames& names)
{
    KRSharedLibrary& library = loaded().glfw;
    library = KRSharedLibrary::loadFirst(names.glfw);
    KR_GLFW_FUNCTIONS(KR_BIND_ENTRY)
}

void* krFindGLFWEntry(const char* name)
{
    return loaded().glfw.find(name);
}

bool krParseGLVersion(const char* text, int& major, int& minor)
{
    if (text == nullptr) {
        return false;
    }
    // OpenGL ES strings begin "OpenGL ES x.y"; desktop strings begin "x.y".
    return std::sscanf(text, "%d.%d", &major, &minor) == 2 ||
           std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) == 2;
}

void krBindOpenGLExtended()
{
    int major = 0;
    int minor = 0;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!krParseGLVersion(version, major, minor)) {
        throw KRFatalError("Error! No OpenGL context is current (GL_VERSION unreadable)");
    }
    for (int i = 0; i < krglEntryCount; ++i) {
        const KRGLEntry& entry = krglEntries[i];
        const bool base = entry.major == 1 && entry.minor <= 1;
        const bool offered = entry.major < major || (entry.major == major && entry.minor <= minor);
        if (base || !offered) {
            continue;
        }
        GLFWglproc address = glfwGetProcAddress(entry.name);
        if (address == nullptr) {
            throw KRFatalError(std::string("Error! OpenGL ") + version + " has no entry point " +
                               entry.name);
        }
        *entry.slot = reinterpret_cast<void*>(address);
    }
}

void krBindFreeImage(const KRLibraryNames& names)
{
    KRSharedLibrary& library = loaded().freeImage;
    library = KRSharedLibrary::loadFirst(names.freeImage);
    KR_FREEIMAGE_FUNCTIONS(KR_BIND_ENTRY)
}

void krBindAssimp(const KRLibraryNames& names)
{
    // Loaded only; nothing of it is called.
    if (!names.assimp.empty()) {
        loaded().assimp = KRSharedLibrary::loadFirst(names.assimp);
    }
}

void krBindFreeType(const KRLibraryNames& names)
{
    KRSharedLibrary& library = loaded().freeType;
    library = KRSharedLibrary::loadFirst(names.freeType);
    KR_FREETYPE_FUNCTIONS(KR_BIND_ENTRY)
}
