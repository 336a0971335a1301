#include "krgamelogic.h"

#include "krcube.h"
#include "krerror.h"
#include "krrandom.h"
#include "krutf8.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string_view>

namespace {

const char* const saveFolder = "savegame";
const char* const saveFile = "savegame/save.skr";
const char* const optionsFile = "savegame/saveOptions.skr";

struct DictionaryFile {
    const char* path;
    KRWordSet KRGameLogic::*words;
};
const std::array<DictionaryFile, 3> dictionaryFiles = {{
    {"dictionary/english.txt", &KRGameLogic::englishWords},
    {"dictionary/russian.txt", &KRGameLogic::russianWords},
    {"dictionary/german.txt", &KRGameLogic::germanWords},
}};

// Letters by key from 1 on: the consonants, then the vowels.
struct LetterTable {
    std::u16string consonants;
    std::u16string vowels;
};
const std::array<LetterTable, 3> letters = {{
    {u"\u0042\u0043\u0044\u0046\u0047\u0048\u004A\u004B\u004C\u004D"
     u"\u004E\u0050\u0051\u0052\u0053\u0054\u0056\u0057\u0058\u005A",
     u"\u0041\u0045\u0049\u004F\u0055\u0059"},
    {u"\u0411\u0412\u0413\u0414\u0416\u0417\u0419\u041A\u041B\u041C\u041D\u041F"
     u"\u0420\u0421\u0422\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042C",
     u"\u0410\u0415\u0418\u041E\u0423\u042B\u042D\u042E\u042F\u0401"},
    {u"\u0042\u0043\u0044\u0046\u0047\u0048\u004A\u004B\u004C\u004D"
     u"\u004E\u0050\u0051\u0052\u0053\u0054\u0056\u0057\u0058\u005A\u00DF",
     u"\u0041\u0045\u0049\u004F\u0055\u0059\u00C4\u00DC\u00D6"},
}};

const char* languageName(Language language)
{
    switch (language) {
    case English: return "English";
    case Russian: return "Russian";
    case German: return "German";
    }
    return "unknown";
}

// The path as the player would find it: absolute when it can be made so.
std::string describePath(const char* path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string(path) : absolute.string();
}

[[noreturn]] void failOnFile(const std::string& what, const char* path, const std::string& reason)
{
    throw KRFatalError("Error! " + what + " \"" + describePath(path) + "\": " + reason);
}

[[noreturn]] void failOnFile(const std::string& what, const char* path, int error)
{
    failOnFile(what, path, std::string(std::strerror(error)));
}

// Owns one open file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Closes now; returns 0 or the error of close.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Reads until `size` bytes or the end of the file; returns the count read,
// or nothing with errno set when the read fails.
std::optional<std::size_t> readUpTo(int fd, char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// The bytes of one dictionary file, read into memory rather than mapped: a
// mapped file that shrinks under the reader faults. Throws naming the file
// when it cannot be read or ends before the size it had when it was opened.
class DictionaryBytes {
public:
    explicit DictionaryBytes(const char* path)
    {
        const FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
        struct stat info {};
        if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0) {
            failOnFile("Cannot read dictionary file", path, errno);
        }
        const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
        char* buffer = allocate(size);
        const std::optional<std::size_t> done = readUpTo(fd.get(), buffer, size);
        if (!done) {
            failOnFile("Cannot read dictionary file", path, errno);
        }
        if (*done < size) {
            failOnFile("Cannot read dictionary file", path,
                       "it shrank while it was read (" + std::to_string(*done) + " of " + std::to_string(size) +
                           " bytes)");
        }
        bytes_ = std::string_view(buffer, size);
        // A file that grew meanwhile, or one without a size (a pipe), is
        // read on to its real end.
        std::string more;
        char chunk[65536];
        for (;;) {
            const std::optional<std::size_t> n = readUpTo(fd.get(), chunk, sizeof chunk);
            if (!n) {
                failOnFile("Cannot read dictionary file", path, errno);
            }
            more.append(chunk, *n);
            if (*n < sizeof chunk) {
                break;
            }
        }
        if (!more.empty()) {
            heap_ = std::string(bytes_) + more;
            bytes_ = heap_;
        }
    }
    ~DictionaryBytes()
    {
        if (mapped_ != nullptr) {
            ::munmap(mapped_, mappedSize_);
        }
    }
    DictionaryBytes(const DictionaryBytes&) = delete;
    DictionaryBytes& operator=(const DictionaryBytes&) = delete;

    std::string_view view() const { return bytes_; }

private:
    // Room for `size` bytes. A large file goes to fresh memory of its own,
    // in huge pages where the system has them: filling that many small
    // pages costs more than the read itself.
    char* allocate(std::size_t size)
    {
        constexpr std::size_t hugePage = std::size_t(2) << 20;
        if (size >= hugePage) {
            const std::size_t length = (size + hugePage - 1) / hugePage * hugePage + hugePage;
            void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (address != MAP_FAILED) {
                mapped_ = address;
                mappedSize_ = length;
                const auto start = (reinterpret_cast<std::uintptr_t>(address) + hugePage - 1) & ~(hugePage - 1);
                char* aligned = reinterpret_cast<char*>(start);
#if defined(MADV_HUGEPAGE)
                ::madvise(aligned, length - (start - reinterpret_cast<std::uintptr_t>(address)), MADV_HUGEPAGE);
#endif
                return aligned;
            }
        }
        heap_.resize(size);
        return heap_.data();
    }

    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::string heap_;
    std::string_view bytes_;
};

// Fills `words` from one dictionary file; throws naming the file when it
// cannot be read or is not valid UTF-8.
void loadWordList(const char* path, KRWordSet& words, const KRWordSet::Separators& separators)
{
    const DictionaryBytes bytes(path);
    KRWordSet read;
    if (const std::optional<std::size_t> badOffset = read.assignUtf8(bytes.view(), separators)) {
        throw KRFatalError("Error! Dictionary file \"" + describePath(path) + "\" is not valid UTF-8 at byte offset " +
                           std::to_string(*badOffset));
    }
    words = std::move(read);
}

// Never destroyed: the word-list worker may still read it while the
// process exits.
const KRWordSet::Separators& standardSeparators()
{
    static const auto* const table =
        new KRWordSet::Separators(KRWordSet::separatorTable(&KRGameLogic::isWordSeparator));
    return *table;
}

using Record = std::array<std::int32_t, 3>;

// The record of a save or options file: up to 12 bytes from its start,
// missing bytes as zero. Nothing when the file cannot be opened or read.
std::optional<Record> readRecord(const char* path)
{
    const FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (!fd.isOpen()) {
        return std::nullopt;
    }
    unsigned char bytes[12] = {};
    if (!readUpTo(fd.get(), reinterpret_cast<char*>(bytes), sizeof bytes)) {
        return std::nullopt;
    }
    Record record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        const std::uint32_t value = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                                    std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
        record[i] = static_cast<std::int32_t>(value);
    }
    return record;
}

// What stands where the save folder should be, which is no folder.
std::string whatIsInTheWay()
{
    struct stat entry {};
    if (::lstat(saveFolder, &entry) != 0) {
        return std::strerror(EEXIST);
    }
    if (S_ISLNK(entry.st_mode)) {
        std::error_code error;
        const std::string link =
            "a symbolic link to \"" + std::filesystem::read_symlink(saveFolder, error).string() + "\"";
        struct stat target {};
        if (::stat(saveFolder, &target) != 0) {
            return link + " is in the way, and its target cannot be used: " + std::strerror(errno);
        }
        return link + ", which is not a folder, is in the way";
    }
    if (S_ISREG(entry.st_mode)) {
        return "a file of that name, not a folder, is in the way";
    }
    return "something of that name that is not a folder is in the way";
}

void makeSaveFolder()
{
    struct stat info {};
    if (::stat(saveFolder, &info) == 0 && S_ISDIR(info.st_mode)) {
        return;
    }
    if (::mkdir(saveFolder, 0777) != 0) {
        const int error = errno;
        // Another process may have made it between the two calls.
        if (error == EEXIST && ::stat(saveFolder, &info) == 0 && S_ISDIR(info.st_mode)) {
            return;
        }
        if (error == EEXIST) {
            failOnFile("Cannot create folder", saveFolder, whatIsInTheWay());
        }
        failOnFile("Cannot create folder", saveFolder, error);
    }
}

// The mode a new file would get from open(..., 0666) under the process umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the record through a temporary file of its own in the same folder
// that then replaces the old file, so the file on disk is always either the
// old or the new record, whole, and several writers never share a temporary
// file. The replaced file keeps its permissions.
void writeRecord(const char* path, const Record& record)
{
    unsigned char bytes[12];
    for (std::size_t i = 0; i < record.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(record[i]);
        for (std::size_t b = 0; b < 4; ++b) {
            bytes[4 * i + b] = static_cast<unsigned char>(value >> (8 * b));
        }
    }
    std::string temporary = std::string(path) + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.isOpen()) {
        const int error = errno;
        if (error == EACCES) {
            failOnFile("Cannot write file", path,
                       std::string(std::strerror(error)) + ": the folder \"" + describePath(saveFolder) +
                           "\" does not let this user make files in it");
        }
        failOnFile("Cannot write file", path, error);
    }
    // Locked until it is renamed, through a second descriptor that outlives
    // the close below: a copy starting meanwhile never takes it for the file
    // of a dead writer.
    const FileDescriptor lock(::dup(fd.get()));
    if (lock.isOpen()) {
        ::flock(lock.get(), LOCK_EX);
    }
    struct stat existing {};
    const mode_t mode = ::stat(path, &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777
                                                                                    : newFileMode();
    int error = ::fchmod(fd.get(), mode) == 0 ? 0 : errno;
    std::size_t done = 0;
    while (done < sizeof bytes && error == 0) {
        const ssize_t n = ::write(fd.get(), bytes + done, sizeof bytes - done);
        if (n < 0 && errno != EINTR) {
            error = errno;
        } else if (n > 0) {
            done += static_cast<std::size_t>(n);
        }
    }
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    if (const int closeError = fd.close(); error == 0) {
        error = closeError;
    }
    if (error == 0 && ::rename(temporary.c_str(), path) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        failOnFile("Cannot write file", path, error);
    }
}

// Whether `name` is one of writeRecord's temporary files in the save
// folder: the name of the save or the options file, a dot and six letters
// or digits.
bool isTemporaryName(std::string_view name)
{
    constexpr std::size_t suffix = 6;
    const auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    for (const std::string_view file : {std::string_view(saveFile), std::string_view(optionsFile)}) {
        const std::string_view base = file.substr(std::strlen(saveFolder) + 1);
        if (name.size() == base.size() + 1 + suffix && name.starts_with(base) && name[base.size()] == '.' &&
            std::all_of(name.end() - suffix, name.end(), letterOrDigit)) {
            return true;
        }
    }
    return false;
}

// Removes the temporary files that writers killed before their rename left
// in the save folder: those untouched for a minute that no live writer
// holds locked. Nothing else is touched, and nothing here fails.
void removeDeadWritersFiles()
{
    constexpr std::time_t deadAfterSeconds = 60;
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(saveFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!isTemporaryName(name)) {
            continue;
        }
        const std::string path = std::string(saveFolder) + "/" + name;
        struct stat before {};
        if (::lstat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode) ||
            now - before.st_mtime < deadAfterSeconds) {
            continue;
        }
        const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat locked {};
        struct stat atPath {};
        // Still the same file once locked: not one made under the same name
        // since.
        if (fd.isOpen() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &locked) == 0 &&
            ::lstat(path.c_str(), &atPath) == 0 && locked.st_dev == atPath.st_dev &&
            locked.st_ino == atPath.st_ino) {
            ::unlink(path.c_str());
        }
    }
}

std::int32_t inRangeOr(std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t fallback)
{
    return value >= low && value <= high ? value : fallback;
}

constexpr std::int32_t noLimit = INT32_MAX;

const char* const dockedCubeName = "KRModel_Cube";
// The top row, directly under the roof, and the step from row to row.
constexpr float topRowY = 6.9f;
constexpr float rowStep = 1.03f;

// The object as a docked cube, or null.
KRCube* asDockedCube(KRMaterialObject& object)
{
    return object.name == dockedCubeName ? dynamic_cast<KRCube*>(&object) : nullptr;
}

std::int32_t saturate(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// a * b, held to the signed 32-bit range (the product of two 32-bit values
// fits in 64 bits).
std::int32_t saturatedMultiply(std::int32_t a, std::int32_t b)
{
    return saturate(std::int64_t(a) * std::int64_t(b));
}

} // namespace

std::int32_t krSaturatedAdd(std::int32_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(std::int64_t(a), b, &sum)) {
        return b < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    return saturate(sum);
}

char16_t krToLowerCase(char16_t c)
{
    // Basic Latin A..Z; Latin-1 À..Þ except ×.
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) {
        return static_cast<char16_t>(c + 0x20);
    }
    // Cyrillic Ѐ..Џ (Ё among them) and А..Я.
    if (c >= 0x0400 && c <= 0x040F) {
        return static_cast<char16_t>(c + 0x50);
    }
    if (c >= 0x0410 && c <= 0x042F) {
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

KRGameLogic::KRGameLogic()
{
    for (std::size_t table = 0; table < letters.size(); ++table) {
        const std::u16string all = letters[table].consonants + letters[table].vowels;
        for (std::size_t i = 0; i < all.size(); ++i) {
            letterTables[table][static_cast<std::int32_t>(i + 1)] = all[i];
        }
    }
    removeDeadWritersFiles();
    load();
    loadOptions();
}

void KRGameLogic::restart()
{
    currentColumn = 0;
    wordStart = 0;
    wordFound = false;
    columnStrings.clear();
}

void KRGameLogic::reset()
{
    score = 0;
    level = startLevel;
    attempts = startAttempts;
    // A bonus word found just before the last game was lost does not carry
    // over into the new one.
    bonusFound = false;
    restart();
}

void KRGameLogic::save()
{
    makeSaveFolder();
    writeRecord(saveFile, {score, level, attempts});
    savedGameExists = true;
    noSavedGame = false;
}

void KRGameLogic::load()
{
    const std::optional<Record> record = readRecord(saveFile);
    if (!record) {
        noSavedGame = true;
        return;
    }
    score = inRangeOr((*record)[0], 0, noLimit, startScore);
    level = inRangeOr((*record)[1], 1, noLimit, startLevel);
    attempts = inRangeOr((*record)[2], 1, noLimit, startAttempts);
    savedGameExists = true;
    noSavedGame = false;
}

void KRGameLogic::saveAttempts()
{
    const std::optional<Record> record = readRecord(saveFile);
    if (!record) {
        return;
    }
    score = inRangeOr((*record)[0], 0, noLimit, startScore);
    level = inRangeOr((*record)[1], 1, noLimit, startLevel);
    makeSaveFolder();
    writeRecord(saveFile, {score, level, attempts});
}

void KRGameLogic::saveOptions()
{
    makeSaveFolder();
    writeRecord(optionsFile, {speed, columns, language});
}

void KRGameLogic::loadOptions()
{
    const std::optional<Record> record = readRecord(optionsFile);
    if (!record) {
        return;
    }
    speed = inRangeOr((*record)[0], 1, 9, startSpeed);
    columns = inRangeOr((*record)[1], 1, 9, startColumns);
    language = static_cast<Language>(inRangeOr((*record)[2], English, German, startLanguage));
}

bool KRGameLogic::checkSaved()
{
    return savedGameExists;
}

void KRGameLogic::fitLevelToLanguage()
{
    const auto index = static_cast<std::size_t>(language);
    const KRWordSet* words = index < dictionaries.size() ? dictionaries[index] : nullptr;
    if (level < startLevel ||
        (words != nullptr && words->countOfLength(static_cast<std::size_t>(std::int64_t(level) + 1)) == 0)) {
        level = startLevel;
    }
}

bool KRGameLogic::isWordSeparator(char16_t c)
{
    return (c >= 7 && c <= 13) || c == 32;
}

bool KRGameLogic::isMyControl(char16_t c)
{
    return isWordSeparator(c);
}

void KRGameLogic::loadDictionary()
{
    dictionaries.clear();
    const KRWordSet::Separators separators = KRWordSet::separatorTable([this](char16_t c) { return isMyControl(c); });
    // Lists read ahead with these very separators from this very folder are
    // taken as they are: the same sets, or the same first failure.
    KRWordListPreload::Result preloaded;
    if (KRWordListPreload* preload = KRWordListPreload::active();
        preload != nullptr && separators == standardSeparators()) {
        preloaded = preload->take();
    }
    for (std::size_t i = 0; i < dictionaryFiles.size(); ++i) {
        KRWordSet& words = this->*dictionaryFiles[i].words;
        if (preloaded.valid) {
            if (i == preloaded.lists.size()) {
                std::rethrow_exception(preloaded.failure);
            }
            words = std::move(preloaded.lists[i]);
        } else {
            loadWordList(dictionaryFiles[i].path, words, separators);
        }
        dictionaries.push_back(&words);
    }
}

KRWordListPreload::KRWordListPreload()
{
    worker = std::async(std::launch::async, &KRWordListPreload::load);
}

KRWordListPreload::~KRWordListPreload() = default;

KRWordListPreload::Result KRWordListPreload::load()
{
    Result result;
    result.valid = true;
    try {
        for (const DictionaryFile& file : dictionaryFiles) {
            KRWordSet words;
            loadWordList(file.path, words, standardSeparators());
            result.lists.push_back(std::move(words));
        }
    } catch (...) {
        result.failure = std::current_exception();
    }
    return result;
}

KRWordListPreload::Result KRWordListPreload::take()
{
    std::optional<Result> result = takeResult();
    return result ? std::move(*result) : Result{}; // taken, or read in another folder: read again
}

void KRGameLogic::positionCube(KRMaterialObject& hitObject, const KRObjectList& objects, KRCube& newCube,
                               KRFlyingCube& flyingCube)
{
    glm::vec3 position;
    if (const KRCube* above = asDockedCube(hitObject)) {
        newCube.setColumnIndex(above->getColumnIndex());
        newCube.setRowIndex(above->getRowIndex() + 1);
        position = above->getTransform()->getTranslationVector();
        position.y -= rowStep;
    } else {
        // The column whose cell holds the rising letter.
        const glm::vec3 rising = flyingCube.getTransform()->getTranslationVector();
        const double total = double(columns) * double(cellWidth);
        const double half = total / 2.0;
        double cell = std::abs(std::trunc((double(rising.x) + half) * double(columns) / total));
        if (!(cell < double(columns))) {
            cell = double(columns - 1);
        }
        const auto column = static_cast<std::int32_t>(cell);
        newCube.setColumnIndex(column);
        newCube.setRowIndex(0);
        position = glm::vec3(cellWidth / 2.0f + cellWidth * float(column) - float(columns) * cellWidth / 2.0f,
                             topRowY, rising.z);

        // The letter rose past the cubes of a non-empty column up to the
        // roof: it goes under the column's lowest cube, which is then no
        // longer free on top.
        const auto letters = columnStrings.find(column);
        if (letters != columnStrings.end() && !letters->second.empty()) {
            const auto lowestRow = static_cast<std::int32_t>(letters->second.size()) - 1;
            newCube.setRowIndex(lowestRow + 1);
            position.y = topRowY - rowStep * float(lowestRow + 1);
            for (const std::shared_ptr<KRMaterialObject>& object : objects) {
                KRCube* lowest = object ? asDockedCube(*object) : nullptr;
                if (lowest && lowest->getColumnIndex() == column && lowest->getRowIndex() == lowestRow) {
                    position = lowest->getTransform()->getTranslationVector();
                    position.y -= rowStep;
                    lowest->isFreeTop = false;
                    break;
                }
            }
        }
    }
    newCube.getTransform()->setRelativeTranslation(position);
    newCube.updateAABBbox();

    const std::u16string letter = newCube.getLabel();
    std::u16string& column = columnStrings[newCube.getColumnIndex()];
    for (const char16_t c : letter) {
        column.push_back(krToLowerCase(c));
    }
}

bool KRGameLogic::findCombination(KRMaterialObject& hitObject, std::u16string& word)
{
    const KRCube* cube = asDockedCube(hitObject);
    if (!cube) {
        return false;
    }
    currentColumn = cube->getColumnIndex();
    const auto entry = columnStrings.find(currentColumn);
    if (entry == columnStrings.end()) {
        return false;
    }
    const std::u16string_view letters = entry->second;
    const KRWordSet* words =
        static_cast<std::size_t>(language) < dictionaries.size() ? dictionaries[static_cast<std::size_t>(language)] : nullptr;
    // From the whole column down to its last two letters: the first suffix
    // that is a word is the longest.
    for (std::size_t i = 0; words && i + 2 <= letters.size(); ++i) {
        wordStart = static_cast<std::int32_t>(i);
        const std::u16string_view suffix = letters.substr(i);
        if (!words->contains(suffix)) {
            continue;
        }
        wordFound = true;
        wordLength = static_cast<std::int32_t>(suffix.size());
        if (suffix == zirconWord) {
            level = krSaturatedAdd(level, 1);
            levelUp = true;
        }
        if (suffix == bonusWord) {
            bonusFound = true;
        }
        word = suffix;
        return true;
    }
    return false;
}

KRCube* KRGameLogic::_wordCube(KRMaterialObject* object) const
{
    KRCube* cube = object ? asDockedCube(*object) : nullptr;
    return cube && cube->getColumnIndex() == currentColumn && cube->getRowIndex() >= wordStart ? cube : nullptr;
}

void KRGameLogic::highlightCubes(const KRObjectList& objects)
{
    for (const std::shared_ptr<KRMaterialObject>& object : objects) {
        if (KRCube* cube = _wordCube(object.get())) {
            cube->currentColor = highlightColor;
        }
    }
}

void KRGameLogic::lowlightCubes(const KRObjectList& objects)
{
    for (const std::shared_ptr<KRMaterialObject>& object : objects) {
        if (KRCube* cube = _wordCube(object.get())) {
            cube->currentColor = cube->color;
        }
    }
}

void KRGameLogic::deleteCubes(KRObjectList& objects, std::int32_t& reportedScore)
{
    if (wordFound) {
        for (const std::shared_ptr<KRMaterialObject>& object : objects) {
            KRCube* cube = object ? asDockedCube(*object) : nullptr;
            if (cube && cube->getColumnIndex() == currentColumn && cube->getRowIndex() == wordStart - 1) {
                cube->isFreeTop = true;
            }
        }
        std::erase_if(objects, [this](const std::shared_ptr<KRMaterialObject>& object) {
            return _wordCube(object.get()) != nullptr;
        });
        const auto letters = columnStrings.find(currentColumn);
        if (letters != columnStrings.end() && wordStart >= 0 &&
            static_cast<std::size_t>(wordStart) < letters->second.size()) {
            letters->second.resize(static_cast<std::size_t>(wordStart));
        }

        increase = saturatedMultiply(saturatedMultiply(saturatedMultiply(wordLength, wordLength),
                                                       krSaturatedAdd(speed, std::int64_t(10) - columns)),
                                     10);
        score = krSaturatedAdd(score, increase);
        if (bonusFound) {
            score = saturatedMultiply(score, saturate(static_cast<std::int64_t>(bonusWord.size())));
        }
        wordFound = false;
        bonusFound = false;
    }
    reportedScore = score;
}

std::uint8_t KRGameLogic::findTheMostLongString()
{
    std::size_t longest = 0;
    for (const auto& [column, letters] : columnStrings) {
        longest = std::max(longest, letters.size());
    }
    return static_cast<std::uint8_t>(std::min<std::size_t>(longest, std::numeric_limits<std::uint8_t>::max()));
}

std::int32_t KRGameLogic::makeRandomLetter()
{
    const LetterTable& table = letters.at(static_cast<std::size_t>(language));
    const auto consonants = static_cast<std::int32_t>(table.consonants.size());
    const auto vowels = static_cast<std::int32_t>(table.vowels.size());
    std::uniform_int_distribution<std::int32_t> keys =
        letterCounter % 3 == 0 ? std::uniform_int_distribution<std::int32_t>(consonants + 1, consonants + vowels)
                               : std::uniform_int_distribution<std::int32_t>(1, consonants);
    const std::int32_t letter = letterTables.at(static_cast<std::size_t>(language)).at(keys(krRandomGenerator()));
    ++letterCounter;
    return letter;
}

void KRGameLogic::makeRandomWord(std::u16string& word)
{
    zirconWord = _drawWord(std::int64_t(level) + 1);
    word = zirconWord;
}

void KRGameLogic::makeRandomBonusWord(std::u16string& word)
{
    // The length is drawn first, so each length is equally likely however
    // many words it has.
    std::int64_t length = 2;
    if (level >= 4) {
        length = std::uniform_int_distribution<int>(2, 4)(krRandomGenerator());
    }
    bonusWord = _drawWord(length);
    word = bonusWord;
}

void KRGameLogic::setSpeed(std::int32_t n)
{
    speed = n;
}

void KRGameLogic::setAttempts(std::int32_t n)
{
    attempts = n;
    saveAttempts();
}

std::int32_t KRGameLogic::getScore()
{
    return score;
}

std::int32_t KRGameLogic::getIncrese()
{
    return increase;
}

std::int32_t KRGameLogic::getLevel()
{
    return level;
}

std::int32_t KRGameLogic::getSpeed()
{
    return speed;
}

std::int32_t KRGameLogic::getAttempts()
{
    return attempts;
}

std::u16string KRGameLogic::getBonusWord()
{
    return bonusWord;
}

std::u16string KRGameLogic::_drawWord(std::int64_t length)
{
    std::size_t count = 0;
    const KRWordSet* words = nullptr;
    if (static_cast<std::size_t>(language) < dictionaries.size() && length > 0) {
        words = dictionaries[static_cast<std::size_t>(language)];
        count = words->countOfLength(static_cast<std::size_t>(length));
    }
    if (count == 0) {
        throw KRFatalError("Error! The " + std::string(languageName(language)) + " dictionary has no word of " +
                           std::to_string(length) + " letters");
    }
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    return std::u16string(words->wordOfLength(static_cast<std::size_t>(length), pick(krRandomGenerator())));
}
