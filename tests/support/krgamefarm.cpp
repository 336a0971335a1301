#include "krgamefarm.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

fs::path krBuiltGameDir()
{
    if (const char* dir = std::getenv("ZW_GAME_DIR")) {
        return fs::absolute(dir);
    }
#ifdef ZW_GAME_DIR
    return fs::path(ZW_GAME_DIR);
#else
    return fs::current_path();
#endif
}

KRGameFarm::KRGameFarm()
{
    std::string pattern = (fs::temp_directory_path() / "zwgame.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    path_ = pattern;
    const fs::path source = krBuiltGameDir();
    try {
        for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path target = path_ / it->path().lexically_relative(source);
            if (it->is_directory() && !it->is_symlink()) {
                fs::create_directory(target);
            } else {
                fs::create_symlink(it->path(), target);
            }
        }
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        throw;
    }
}

KRGameFarm::~KRGameFarm()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void KRGameFarm::remove(const std::string& relative)
{
    if (!fs::remove(path_ / relative)) {
        throw std::runtime_error("nothing to remove at " + relative);
    }
}

void KRGameFarm::write(const std::string& relative, const std::vector<unsigned char>& bytes)
{
    const fs::path target = path_ / relative;
    fs::remove(target);
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("can't write " + target.string());
    }
}

KRChildProcess::KRChildProcess(const fs::path& directory, const std::string& program,
                               const std::map<std::string, std::optional<std::string>>& environment)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        dup2(fds[1], STDERR_FILENO);
        if (chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        for (const auto& [name, value] : environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    errorPipe_ = fds[0];
    fcntl(errorPipe_, F_SETFL, O_NONBLOCK);
}

KRChildProcess::~KRChildProcess()
{
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (errorPipe_ >= 0) {
        close(errorPipe_);
    }
}

void KRChildProcess::drain()
{
    char buffer[4096];
    ssize_t got;
    while ((got = read(errorPipe_, buffer, sizeof buffer)) > 0) {
        error_.append(buffer, static_cast<size_t>(got));
    }
}

bool KRChildProcess::running()
{
    if (exited_) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int KRChildProcess::wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        drain();
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            exited_ = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    drain();
    return status_;
}

std::string KRChildProcess::standardError()
{
    drain();
    return error_;
}

std::string krSelfPath()
{
    char buffer[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}
