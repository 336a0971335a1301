#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A temporary runnable folder: the folders of the built game (ZW_GAME_DIR)
// made anew, every file a symbolic link to the built one. The program can run
// and write its savegame/ there; files can be taken away or replaced without
// touching the build. Removed with everything in it on destruction.
class KRGameFarm {
public:
    KRGameFarm();
    ~KRGameFarm();
    KRGameFarm(const KRGameFarm&) = delete;
    KRGameFarm& operator=(const KRGameFarm&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Removes a file (or link) given relative to the folder.
    void remove(const std::string& relative);
    // Replaces a file (or link) by a real file with these bytes.
    void write(const std::string& relative, const std::vector<unsigned char>& bytes);

private:
    std::filesystem::path path_;
};

// The runnable folder the build made (ZW_GAME_DIR from the environment, else
// the one the tests were built for).
std::filesystem::path krBuiltGameDir();

// The running program's own file, to start it again as a child; empty when
// it cannot be read.
std::string krSelfPath();

// A child process started in a folder, its standard error collected.
class KRChildProcess {
public:
    // Starts `program` with no arguments in `directory`; `environment` entries
    // are set (a missing value unsets the variable).
    KRChildProcess(const std::filesystem::path& directory, const std::string& program,
                   const std::map<std::string, std::optional<std::string>>& environment = {});
    ~KRChildProcess();
    KRChildProcess(const KRChildProcess&) = delete;
    KRChildProcess& operator=(const KRChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits for the exit; returns the exit status, or -1 after the timeout
    // (the process is then killed), or 128 + signal for a killed process.
    int wait(std::chrono::milliseconds timeout);
    // What the process wrote on standard error so far.
    std::string standardError();

private:
    void drain();

    pid_t pid_ = -1;
    int errorPipe_ = -1;
    int status_ = -1;
    bool exited_ = false;
    std::string error_;
};
