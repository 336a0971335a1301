#include "krlibrary.h"

#include "krerror.h"
#include "krplatform.h"

#include <dlfcn.h>

#include <utility>

KRSharedLibrary::~KRSharedLibrary()
{
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

KRSharedLibrary::KRSharedLibrary(KRSharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), fileName_(std::move(other.fileName_))
{
}

KRSharedLibrary& KRSharedLibrary::operator=(KRSharedLibrary&& other) noexcept
{
    if (this != &other) {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
        handle_ = std::exchange(other.handle_, nullptr);
        fileName_ = std::move(other.fileName_);
    }
    return *this;
}

std::vector<std::string> krSplitLibraryList(const std::string& fileList)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= fileList.size()) {
        size_t comma = fileList.find(',', start);
        if (comma == std::string::npos) {
            comma = fileList.size();
        }
        std::string entry = fileList.substr(start, comma - start);
        const size_t first = entry.find_first_not_of(" \t");
        const size_t last = entry.find_last_not_of(" \t");
        if (first != std::string::npos) {
            names.push_back(entry.substr(first, last - first + 1));
        }
        start = comma + 1;
    }
    return names;
}

KRSharedLibrary KRSharedLibrary::loadFirst(const std::string& fileList)
{
    std::string reasons;
    for (const std::string& name : krSplitLibraryList(fileList)) {
        dlerror();
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (handle != nullptr) {
            KRSharedLibrary library;
            library.handle_ = handle;
            library.fileName_ = name;
            return library;
        }
        const char* reason = dlerror();
        reasons += "\n  " + name + ": " + (reason != nullptr ? reason : "unknown reason");
    }
    throw KRFatalError("Error! Library \"" + fileList + "\" couldn't be loaded:" + reasons);
}

void* KRSharedLibrary::find(const char* name) const
{
    if (handle_ == nullptr) {
        return nullptr;
    }
    return dlsym(handle_, name);
}

void* KRSharedLibrary::require(const char* name) const
{
    void* address = find(name);
    if (address == nullptr) {
        throw KRFatalError("Error! Library \"" + fileName_ + "\" has no entry point " + name);
    }
    return address;
}

KRLibraryNames krLibraryNamesFor(const std::string& directory)
{
    KRLibraryNames names;
#ifdef __APPLE__
    names.openGL = "../Frameworks/OpenGL.framework/OpenGL, /Library/Frameworks/OpenGL.framework/OpenGL, "
                   "/System/Library/Frameworks/OpenGL.framework/OpenGL";
    names.glfw = directory + "/libs/macos/libglfw.3.dylib";
    names.freeImage = directory + "/libs/macos/libfreeimage.dylib";
    names.freeType = directory + "/libs/macos/libfreetype.6.dylib";
#else
    names.openGL = "libGL.so.1,libGL.so";
    names.glfw = directory + "/libs/linux/libglfw.so.3.3";
    names.freeImage = directory + "/libs/linux/libfreeimage-3.17.0.so";
    names.assimp = directory + "/libs/linux/libassimp.so.3.3.1";
    names.freeType = "libfreetype.so.6,libfreetype.so";
#endif
    return names;
}

namespace {
// Fixed before the entry function runs, like the working directory it reads.
const KRLibraryNames startNames = krLibraryNamesFor(krProgramDirectory());
}

const KRLibraryNames& krLibraryNames()
{
    return startNames;
}

KRLibraryWarmUp::KRLibraryWarmUp(const KRLibraryNames& names)
    : worker_([lists = std::vector<std::string>{names.freeImage, names.assimp, names.freeType}] {
          for (const std::string& list : lists) {
              try {
                  // Closing the handle keeps the code loaded (RTLD_NODELETE).
                  KRSharedLibrary::loadFirst(list);
              } catch (const std::exception&) {
              }
          }
      })
{
}

KRLibraryWarmUp::~KRLibraryWarmUp()
{
    worker_.join();
}
