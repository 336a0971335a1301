#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh empty folder under the system's temporary folder that is the
// current directory while the object lives; the previous current directory
// comes back and the folder is removed with everything in it on destruction.
class KRTestFolder {
public:
    KRTestFolder();
    ~KRTestFolder();
    KRTestFolder(const KRTestFolder&) = delete;
    KRTestFolder& operator=(const KRTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to the relative path, making its folders first.
    static void writeFile(const std::filesystem::path& file, std::string_view bytes);
    // The whole content of a file; fails the test when it cannot be read.
    static std::string readFile(const std::filesystem::path& file);

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
