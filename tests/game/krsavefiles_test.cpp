/*
 * Tests how KRGameLogic persists its state to two files under "savegame": the save file with
 * score, level and attempts, and the options file with speed, columns and language, each three
 * little-endian 32-bit integers. Each test runs inside the fixture's KRTestFolder, which is why
 * the relative paths resolve under folder.path(), as the expected error messages show. A
 * KRGameLogic reads both files when it is constructed, so most tests write with one object, or by
 * hand, and check through a fresh one. The other tests cover range fallbacks, KRFatalError
 * messages, file modes, a replace that a failed write leaves whole, and writers in forked
 * processes.
 */
#include "krgamelogic.h"

#include "krerror.h"
#include "krtestfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Relative paths, so they point into the test folder; the file name comes after the folder, so a
// test can block either one.
const char* const saveFile = "savegame/save.skr";
const char* const optionsFile = "savegame/saveOptions.skr";

// Three little-endian 32-bit integers, as the files hold them.
std::string record(std::int32_t a, std::int32_t b, std::int32_t c)
{
    // Each value goes out low byte first, e.g. record(400, 3, 2) begins 0x90 0x01 0x00 0x00, since
    // 400 is 0x190.
    std::string bytes;
    for (const std::int32_t value : {a, b, c}) {
        for (int shift = 0; shift < 32; shift += 8) {
            // The unsigned cast keeps the shift free of the sign, so -1 gives four 0xFF bytes.
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> shift));
        }
    }
    return bytes;
}

// Sorted, because directory_iterator gives no fixed order and the tests compare whole lists.
std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFilesTest : public ::testing::Test {
protected:
    KRTestFolder folder;
};

// A first start must create nothing: the folder appears only at the first save.
TEST_F(SaveFilesTest, FirstStartThenNewGame)
{
    KRGameLogic logic;
    EXPECT_TRUE(logic.noSavedGame);
    EXPECT_FALSE(logic.checkSaved());
    EXPECT_EQ(logic.getSpeed(), 5);
    EXPECT_EQ(logic.columns, 5);
    EXPECT_EQ(logic.language, English);
    EXPECT_FALSE(std::filesystem::exists("savegame"));

    logic.reset();
    logic.save();
    // This is record(0, 1, 1): reset() starts at score 0, level 1 and one attempt.
    EXPECT_EQ(KRTestFolder::readFile(saveFile), std::string("\0\0\0\0\1\0\0\0\1\0\0\0", 12));
    EXPECT_TRUE(logic.checkSaved());
    EXPECT_FALSE(logic.noSavedGame);
    // Only the save file is there: no options file and no temporary is left behind.
    EXPECT_EQ(folderEntries("savegame"), std::vector<std::string>{"save.skr"});
}

TEST_F(SaveFilesTest, BytesAreLittleEndianAndReadBack)
{
    {
        KRGameLogic logic;
        logic.score = 0x01020304;
        logic.level = 0x0A0B;
        logic.attempts = 0x7FFFFFFF;
        logic.save();
        logic.setSpeed(7);
        logic.columns = 9;
        logic.language = German;
        logic.saveOptions();
    }
    // 0x01020304 is stored as 04 03 02 01, and 0x7FFFFFFF as FF FF FF 7F.
    EXPECT_EQ(KRTestFolder::readFile(saveFile), std::string("\4\3\2\1\x0B\x0A\0\0\xFF\xFF\xFF\x7F", 12));
    // German is stored as 2.
    EXPECT_EQ(KRTestFolder::readFile(optionsFile), std::string("\7\0\0\0\x09\0\0\0\2\0\0\0", 12));

    // A second object must take every field back from the files the first one wrote.
    KRGameLogic logic;
    EXPECT_TRUE(logic.checkSaved());
    EXPECT_FALSE(logic.noSavedGame);
    EXPECT_EQ(logic.getScore(), 0x01020304);
    EXPECT_EQ(logic.getLevel(), 0x0A0B);
    EXPECT_EQ(logic.getAttempts(), 0x7FFFFFFF);
    EXPECT_EQ(logic.getSpeed(), 7);
    EXPECT_EQ(logic.columns, 9);
    EXPECT_EQ(logic.language, German);
}

// With a save file present, setAttempts reloads score and level from it and writes the new count
// back, so the 900 is dropped and the file ends as record(400, 3, 2).
TEST_F(SaveFilesTest, LostGameTakesScoreAndLevelBackFromTheSaveFile)
{
    KRGameLogic logic;
    logic.score = 400;
    logic.level = 3;
    logic.attempts = 1;
    logic.save();
    logic.score = 900;
    logic.setAttempts(logic.getAttempts() + 1);
    EXPECT_EQ(KRTestFolder::readFile(saveFile), record(400, 3, 2));
    EXPECT_EQ(logic.getScore(), 400);
    EXPECT_EQ(logic.getLevel(), 3);
    EXPECT_EQ(logic.getAttempts(), 2);
}

// Without a save file, setAttempts changes only the count, keeps the rest in memory and creates no
// folder.
TEST_F(SaveFilesTest, LostGameWithoutSaveFileOnlyCountsTheAttempt)
{
    KRGameLogic logic;
    logic.score = 900;
    logic.level = 3;
    logic.setAttempts(5);
    EXPECT_FALSE(std::filesystem::exists("savegame"));
    EXPECT_EQ(logic.getAttempts(), 5);
    EXPECT_EQ(logic.getScore(), 900);
    EXPECT_EQ(logic.getLevel(), 3);
}

struct ReadCase {
    const char* name;
    std::string saveBytes;  // no file when empty and !saveExists
    bool saveExists;
    std::string optionsBytes;
    bool optionsExist;
    // Values expected after construction, after any fallback to the start values.
    std::int32_t score, level, attempts;
    std::int32_t speed, columns;
    Language language;
};
// Gives gtest the case name for failure output instead of a dump of the byte strings.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadFilesTest : public SaveFilesTest, public ::testing::WithParamInterface<ReadCase> {};

// Values outside their range fall back to the start value of that field;
// the other fields of the record are kept.
TEST_P(ReadFilesTest, StartsWithTheStoredValues)
{
    // The files are written before the object exists, because construction is when they are read.
    const ReadCase& c = GetParam();
    if (c.saveExists) {
        KRTestFolder::writeFile(saveFile, c.saveBytes);
    }
    if (c.optionsExist) {
        KRTestFolder::writeFile(optionsFile, c.optionsBytes);
    }
    KRGameLogic logic;
    EXPECT_EQ(logic.checkSaved(), c.saveExists);
    EXPECT_EQ(logic.noSavedGame, !c.saveExists);
    EXPECT_EQ(logic.getScore(), c.score);
    EXPECT_EQ(logic.getLevel(), c.level);
    EXPECT_EQ(logic.getAttempts(), c.attempts);
    EXPECT_EQ(logic.getSpeed(), c.speed);
    EXPECT_EQ(logic.columns, c.columns);
    EXPECT_EQ(logic.language, c.language);
}

// Worked cases: two bytes 10 27 read as score 0x2710 = 10000, with level and attempts at their
// start values; eight options bytes keep speed and columns but give English. Options (10, 10, 3)
// fall back to (5, 5, English), while (3, 12, 2) keep speed 3 and German but reset columns to 5.
// Options (9, 1, 1) give Russian.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFilesTest,
    ::testing::Values(
        ReadCase{"OptionsAsStored", "", false, record(9, 1, 1), true, 0, 1, 1, 9, 1, Russian},
        ReadCase{"EightByteOptionsGiveEnglish", "", false, record(7, 3, 2).substr(0, 8), true, 0, 1, 1, 7, 3, English},
        ReadCase{"LongerFilesReadFromTheStart", record(50, 2, 3) + "extra", true, record(2, 8, 2) + "more", true, 50, 2, 3, 2, 8, German},
        ReadCase{"EmptySaveFileIsASavedGameAtTheStartLevel", "", true, "", false, 0, 1, 1, 5, 5, English},
        ReadCase{"ShortSaveFile", std::string("\x10\x27", 2), true, "", false, 10000, 1, 1, 5, 5, English},
        // Play never makes a negative score: it would shrink with each bonus.
        ReadCase{"OutOfRangeLow", record(-5, 0, -1), true, record(0, 0, -1), true, 0, 1, 1, 5, 5, English},
        ReadCase{"Lowest", record(INT32_MIN, INT32_MIN, INT32_MIN), true, record(INT32_MIN, INT32_MIN, INT32_MIN), true, 0, 1, 1, 5, 5, English},
        ReadCase{"OutOfRangeHigh", record(7, 40, 1000), true, record(10, 10, 3), true, 7, 40, 1000, 5, 5, English},
        ReadCase{"MixedKeepsTheValidFields", record(1, -3, 4), true, record(3, 12, 2), true, 1, 1, 4, 3, 5, German}),
    [](const auto& info) { return std::string(info.param.name); });

// setAttempts writes back corrected values: (300, 0, 1) becomes (300, 1, 2) and (-300, 4, 1)
// becomes (0, 4, 2), and the object takes them too, not its 900 and 6.
TEST_F(SaveFilesTest, LostGameReplacesOutOfRangeStoredValues)
{
    for (const auto& [stored, kept] : {std::pair{record(300, 0, 1), record(300, 1, 2)},
                                       std::pair{record(-300, 4, 1), record(0, 4, 2)}}) {
        KRTestFolder::writeFile(saveFile, stored);
        KRGameLogic logic;
        logic.score = 900;
        logic.level = 6;
        logic.setAttempts(2);
        EXPECT_EQ(KRTestFolder::readFile(saveFile), kept);
        EXPECT_EQ(record(logic.getScore(), logic.getLevel(), logic.getAttempts()), kept);
    }
}

struct UnwritableCase {
    const char* name;
    std::function<void()> prepare;
    std::function<void(KRGameLogic&)> write;
    // Relative path that the message must quote, given as an absolute path.
    const char* path;
    // Text that must follow the quoted path; for the read-only folder it is only a prefix.
    std::string reason;
    // Permissions, which root ignores.
    bool notAsRoot = false;
};
void PrintTo(const UnwritableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnwritableTest : public SaveFilesTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableTest, IsFatalNamingPathAndReason)
{
    const UnwritableCase& c = GetParam();
    // Skipped for root, because root ignores the permission bits that this case depends on.
    if (c.notAsRoot && ::geteuid() == 0) {
        GTEST_SKIP() << "root writes in any folder";
    }
    // The object is built before prepare runs, so its start-up reads cannot see the obstacle.
    KRGameLogic logic;
    c.prepare();
    try {
        c.write(logic);
        FAIL() << "no failure";
    } catch (const KRFatalError& error) {
        // The expected text is the quoted absolute path, a colon, then the reason.
        EXPECT_THAT(error.what(), HasSubstr("\"" + (folder.path() / c.path).string() + "\": " + c.reason));
    }
    // A file or a link named "savegame" is not a directory here, since is_directory follows links;
    // only the read-only case and the folder-over-file cases reach the check.
    if (std::filesystem::is_directory("savegame")) {
        // Only the blocking folder itself may remain: save.skr or saveOptions.skr made as a folder
        // counts as 1, and the read-only folder must stay empty.
        EXPECT_EQ(folderEntries("savegame").size(), std::filesystem::is_directory(c.path) ? 1u : 0u)
            << "a temporary file is left behind";
    }
}

void fileInPlaceOfFolder()
{
    KRTestFolder::writeFile("savegame", "not a folder");
}

const std::string fileInTheWay = "a file of that name, not a folder, is in the way";

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableTest,
    ::testing::Values(
        UnwritableCase{"SaveWithFileAsFolder", fileInPlaceOfFolder, [](KRGameLogic& l) { l.save(); }, "savegame",
                       fileInTheWay},
        UnwritableCase{"OptionsWithFileAsFolder", fileInPlaceOfFolder, [](KRGameLogic& l) { l.saveOptions(); },
                       "savegame", fileInTheWay},
        UnwritableCase{"SaveWithLinkToAFileAsFolder",
                       [] {
                           KRTestFolder::writeFile("notes", "a file");
                           std::filesystem::create_symlink("notes", "savegame");
                       },
                       [](KRGameLogic& l) { l.save(); }, "savegame",
                       "a symbolic link to \"notes\", which is not a folder, is in the way"},
        UnwritableCase{"SaveWithDanglingLinkAsFolder", [] { std::filesystem::create_symlink("gone", "savegame"); },
                       [](KRGameLogic& l) { l.save(); }, "savegame",
                       "a symbolic link to \"gone\" is in the way, and its target cannot be used: " +
                           std::string(std::strerror(ENOENT))},
        UnwritableCase{"SaveInAReadOnlyFolder",
                       [] {
                           std::filesystem::create_directory("savegame");
                           ::chmod("savegame", 0555);
                       },
                       [](KRGameLogic& l) { l.save(); }, saveFile,
                       std::string(std::strerror(EACCES)) + ": the folder \"", true},
        UnwritableCase{"SaveOverAFolder", [] { std::filesystem::create_directories(saveFile); },
                       [](KRGameLogic& l) { l.save(); }, saveFile, std::strerror(EISDIR)},
        UnwritableCase{"OptionsOverAFolder", [] { std::filesystem::create_directories(optionsFile); },
                       [](KRGameLogic& l) { l.saveOptions(); }, optionsFile, std::strerror(EISDIR)}),
    [](const auto& info) { return std::string(info.param.name); });

// Lets the process write files of `bytes` at most while it lives; a write
// beyond fails as on a full disk.
class FileSizeLimit {
public:
    // The limit is a soft limit, and only for the current process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the
        // test process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit and then the earlier handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

// The 6-byte limit stops each 12-byte record halfway, and the old files must still be whole with
// no temporary left.
TEST_F(SaveFilesTest, InterruptedWriteLeavesTheOldFileWhole)
{
    KRGameLogic logic;
    logic.score = 400;
    logic.level = 3;
    logic.save();
    logic.saveOptions();

    logic.score = 0x11111111;
    logic.level = 0x22222222;
    logic.setSpeed(9);
    // Each write gets its own limit scope, so the limit is lifted again before the checks below.
    for (const auto& write : {std::function<void()>([&] { logic.save(); }), std::function<void()>([&] { logic.saveOptions(); })}) {
        FileSizeLimit limit(6);
        EXPECT_THROW(write(), KRFatalError);
    }
    EXPECT_EQ(KRTestFolder::readFile(saveFile), record(400, 3, 1));
    // record(5, 5, 0): the start options with English, so the speed of 9 was never stored.
    EXPECT_EQ(KRTestFolder::readFile(optionsFile), record(5, 5, 0));
    EXPECT_EQ(folderEntries("savegame"), (std::vector<std::string>{"save.skr", "saveOptions.skr"}));
}

struct ModeCase {
    const char* name;
    const char* path;
    std::function<void(KRGameLogic&)> write;
    mode_t before;  // 0: no file before the write
    mode_t after;
};
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileModeTest : public SaveFilesTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    // A fixed umask of 022 makes a new file 0666 & ~022 = 0644, whatever the runner's umask was.
    void SetUp() override { previousMask_ = ::umask(022); }
    void TearDown() override { ::umask(previousMask_); }

private:
    mode_t previousMask_ = 0;
};

// A replaced file keeps its permissions; a new one gets them from the umask.
TEST_P(FileModeTest, ReplacedFileKeepsItsMode)
{
    const ModeCase& c = GetParam();
    KRGameLogic logic;
    if (c.before != 0) {
        KRTestFolder::writeFile(c.path, "old");
        ASSERT_EQ(::chmod(c.path, c.before), 0);
    }
    c.write(logic);
    struct stat info {};
    ASSERT_EQ(::stat(c.path, &info), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    EXPECT_EQ(info.st_mode & 07777, c.after);
    // 12 bytes shows the record replaced the 3-byte "old" content.
    EXPECT_EQ(info.st_size, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileModeTest,
    ::testing::Values(
        ModeCase{"PrivateSave", saveFile, [](KRGameLogic& l) { l.save(); }, 0600, 0600},
        ModeCase{"PrivateOptions", optionsFile, [](KRGameLogic& l) { l.saveOptions(); }, 0600, 0600},
        ModeCase{"GroupReadableAttempts", saveFile, [](KRGameLogic& l) { l.setAttempts(2); }, 0640, 0640},
        ModeCase{"NewSaveFollowsTheUmask", saveFile, [](KRGameLogic& l) { l.save(); }, 0, 0644},
        ModeCase{"NewOptionsFollowTheUmask", optionsFile, [](KRGameLogic& l) { l.saveOptions(); }, 0, 0644}),
    [](const auto& info) { return std::string(info.param.name); });

// Two copies of the game save in one folder at the same time: neither fails,
// and a reader only ever finds a whole record of one of them.
TEST_F(SaveFilesTest, ConcurrentWritersNeverFailNorLeaveAPartialRecord)
{
    // Both writers store level 7, so any whole record a reader sees has 7 in bytes 4 to 7.
    constexpr std::int32_t level = 7;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::vector<pid_t> writers;
    for (std::int32_t writer = 1; writer <= 2; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            int status = 0;
            try {
                KRGameLogic logic;
                logic.level = level;
                // attempts holds the writer's number, 1 or 2, so the final record shows which
                // writer it came from.
                logic.attempts = writer;
                while (std::chrono::steady_clock::now() < until) {
                    ++logic.score;
                    logic.save();
                    logic.saveOptions();
                }
            } catch (const KRFatalError& error) {
                std::fprintf(stderr, "writer %d: %s\n", writer, error.what());
                status = 1;
            }
            // _exit does not flush stdio, so the message is flushed first; _exit also keeps the
            // child from running the parent's exit handlers.
            std::fflush(stderr);
            ::_exit(status);
        }
        writers.push_back(pid);
    }
    int partial = 0;
    int reads = 0;
    while (std::chrono::steady_clock::now() < until) {
        // Reads start only once the first save has created the file.
        if (std::filesystem::exists(saveFile)) {
            const std::string bytes = KRTestFolder::readFile(saveFile);
            ++reads;
            // A read that is short or lacks level 7 at bytes 4 to 7 counts as a partial record.
            if (bytes.size() != 12 || bytes.substr(4, 4) != record(level, 0, 0).substr(0, 4)) {
                ++partial;
            }
        }
    }
    for (const pid_t pid : writers) {
        int status = -1;
        // Every child is reaped; a status other than 0 means a save threw KRFatalError.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed, status " << status;
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(partial, 0) << "of " << reads << " reads";
    const std::string last = KRTestFolder::readFile(saveFile);
    ASSERT_EQ(last.size(), 12u);
    EXPECT_EQ(last.substr(4, 4), record(level, 0, 0).substr(0, 4));
    // The last record's attempts field must be 1 or 2, the number of one of the writers.
    EXPECT_THAT(last.substr(8), ::testing::AnyOf(record(1, 0, 0).substr(0, 4), record(2, 0, 0).substr(0, 4)));
    // No writer's temporary may be left once both have exited.
    EXPECT_EQ(folderEntries("savegame"), (std::vector<std::string>{"save.skr", "saveOptions.skr"}));
}

} // namespace
