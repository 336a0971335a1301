#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <system_error>

// The absolute working directory, or an empty string when it cannot be read.
inline std::string krCurrentFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

// Work done on a worker thread while the program starts, for the one place
// that takes its result later. One preload of each kind takes part at a time:
// a second one made meanwhile is not `active()`. A result is only good for
// the folder the preload started in. The destructor waits for the worker.
template <class Kind, class Result>
class KRPreload {
public:
    KRPreload(const KRPreload&) = delete;
    KRPreload& operator=(const KRPreload&) = delete;

    // The preload of this kind that takes part, or null.
    static Kind* active() { return active_; }
    // Waits until the worker is done.
    void wait() const
    {
        if (worker.valid()) {
            worker.wait();
        }
    }

protected:
    KRPreload() : folder_(krCurrentFolder())
    {
        if (active_ == nullptr) {
            active_ = static_cast<Kind*>(this);
        }
    }
    ~KRPreload()
    {
        withdraw();
        wait();
    }

    // Takes no further part; the worker goes on.
    void withdraw()
    {
        if (active_ == this) {
            active_ = nullptr;
        }
    }
    // True while the working directory is still the one the preload started in.
    bool sameFolder() const { return !folder_.empty() && krCurrentFolder() == folder_; }
    // The worker's result once, waiting for it; nothing when it was taken
    // already or the folder has changed (that result, or failure, is dropped).
    // Takes no further part either way.
    template <class Taken = Result>
    std::optional<Taken> takeResult()
    {
        withdraw();
        if (!worker.valid()) {
            return std::nullopt;
        }
        if (!sameFolder()) {
            wait();
            worker = {};
            return std::nullopt;
        }
        return worker.get();
    }

    // Started by the derived constructor.
    std::future<Result> worker;

private:
    std::string folder_;
    inline static Kind* active_ = nullptr;
};
