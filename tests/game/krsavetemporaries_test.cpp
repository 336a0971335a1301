// The temporary files that the save and options writers make beside the
// files: those of a dead writer go at start-up, those of a live one stay.
// This program puts its own rename in front of the C library's, to start
// another copy of the rules while a writer is about to rename.

#include "krgamelogic.h"

#include "krtestfolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using RenameFunction = int (*)(const char*, const char*);

// Runs once, with the renamed file's path, before the next rename.
std::function<void(const std::string&)> beforeNextRename;

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto next = reinterpret_cast<RenameFunction>(::dlsym(RTLD_NEXT, "rename"));
    if (auto hook = std::exchange(beforeNextRename, nullptr)) {
        hook(from);
    }
    return next(from, to);
}

namespace {

namespace fs = std::filesystem;

void makeOld(const fs::path& path)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(2));
}

std::vector<std::string> folderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Holds an exclusive lock on a file, as a live writer does.
class HeldLock {
public:
    explicit HeldLock(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC))
    {
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

TEST(SaveTemporaries, StartRemovesOnlyTheFilesOfDeadWriters)
{
    const KRTestFolder folder;
    struct Entry {
        const char* name;
        bool old;
        bool removed;
    };
    const std::vector<Entry> entries{
        {"save.skr.Ab12Cd", true, true},
        {"saveOptions.skr.xY9876", true, true},
        {"save.skr.New123", false, false},   // a writer may be at work on it
        {"save.skr.Live12", true, false},    // locked below: its writer lives
        {"save.skr.bak", true, false},
        {"save.skr.Ab12Cde", true, false},
        {"save.skr.Ab-2Cd", true, false},
        {"saves.skr.Ab12Cd", true, false},
        {"save.skr.Dir123", true, false},    // a folder
    };
    std::vector<std::string> kept{"save.skr"};
    for (const Entry& e : entries) {
        const fs::path path = fs::path("savegame") / e.name;
        if (std::string(e.name) == "save.skr.Dir123") {
            fs::create_directories(path);
        } else {
            KRTestFolder::writeFile(path, "partial");
        }
        if (e.old) {
            makeOld(path);
        }
        if (!e.removed) {
            kept.push_back(e.name);
        }
    }
    KRTestFolder::writeFile("savegame/save.skr", std::string("\x10\0\0\0\x02\0\0\0\x03\0\0\0", 12));
    std::sort(kept.begin(), kept.end());

    const HeldLock writer("savegame/save.skr.Live12");
    KRGameLogic logic;
    EXPECT_EQ(folderEntries("savegame"), kept);
    EXPECT_EQ(logic.getScore(), 16);
    EXPECT_EQ(logic.getLevel(), 2);
    EXPECT_EQ(logic.getAttempts(), 3);
}

// A copy that starts while another is about to rename its temporary file
// (made old here, as by a writer stalled for minutes) leaves it alone: the
// writer's save still lands whole.
TEST(SaveTemporaries, ACopyStartingDuringAWriteLeavesItsFileAlone)
{
    const KRTestFolder folder;
    KRGameLogic writer;
    writer.score = 700;
    writer.level = 4;
    for (const auto& write : {std::function<void()>([&] { writer.save(); }),
                              std::function<void()>([&] { writer.saveOptions(); })}) {
        bool survived = false;
        beforeNextRename = [&](const std::string& temporary) {
            makeOld(temporary);
            const KRGameLogic starting;
            survived = fs::exists(temporary);
        };
        EXPECT_NO_THROW(write());
        EXPECT_TRUE(survived);
    }
    EXPECT_EQ(KRTestFolder::readFile("savegame/save.skr"), std::string("\xBC\x02\0\0\x04\0\0\0\x01\0\0\0", 12));
    EXPECT_EQ(folderEntries("savegame"), (std::vector<std::string>{"save.skr", "saveOptions.skr"}));
}

} // namespace
