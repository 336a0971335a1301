#pragma once

#include <string>
#include <thread>
#include <vector>

// One shared library opened at run time. The handle is closed with the object,
// but the code stays mapped until the process ends (GLFW and the GL driver
// keep state that outlives any handle).
class KRSharedLibrary {
public:
    KRSharedLibrary() = default;
    ~KRSharedLibrary();
    KRSharedLibrary(KRSharedLibrary&& other) noexcept;
    KRSharedLibrary& operator=(KRSharedLibrary&& other) noexcept;
    KRSharedLibrary(const KRSharedLibrary&) = delete;
    KRSharedLibrary& operator=(const KRSharedLibrary&) = delete;

    // Opens the first file of the comma-separated list that loads (blanks
    // around each entry are stripped). Throws KRFatalError naming every file
    // tried with the system's reason.
    static KRSharedLibrary loadFirst(const std::string& fileList);

    bool isLoaded() const { return handle_ != nullptr; }
    const std::string& fileName() const { return fileName_; }

    // The address of an entry point, or null when the library lacks it.
    void* find(const char* name) const;
    // The address of an entry point; throws KRFatalError naming the library
    // file and the entry point when it is missing.
    void* require(const char* name) const;

private:
    void* handle_ = nullptr;
    std::string fileName_;
};

// Splits "a, b ,c" into {"a", "b", "c"}; empty entries are dropped.
std::vector<std::string> krSplitLibraryList(const std::string& fileList);

// The file names of the libraries, fixed when the program starts.
struct KRLibraryNames {
    std::string openGL;
    std::string glfw;
    std::string freeImage;
    std::string assimp;
    std::string freeType;
};

// Names for a program whose libs folder lies under `directory`.
KRLibraryNames krLibraryNamesFor(const std::string& directory);

// The names computed from the working directory at program start.
const KRLibraryNames& krLibraryNames();

// Opens the files of the libraries bound after the context (FreeImage,
// Assimp, FreeType) on a worker thread, so that their loading and
// relocation overlap the making of the window; binding them later finds
// them loaded. A file that does not load is left to the binding to report.
// The destructor waits for the worker.
class KRLibraryWarmUp {
public:
    explicit KRLibraryWarmUp(const KRLibraryNames& names = krLibraryNames());
    ~KRLibraryWarmUp();
    KRLibraryWarmUp(const KRLibraryWarmUp&) = delete;
    KRLibraryWarmUp& operator=(const KRLibraryWarmUp&) = delete;

private:
    std::thread worker_;
};
