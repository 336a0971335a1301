#pragma once

#include "krobject.h"
#include "krpreload.h"
#include "krwordset.h"

#include <array>
#include <cstdint>
#include <exception>
#include <future>
#include <map>
#include <string>
#include <vector>

class KRCube;
class KRFlyingCube;

// The language of the interface texts, the word dictionary and the letters;
// stored as this number in the options file.
enum Language : std::int32_t {
    English = 0,
    Russian = 1,
    German = 2,
};

// The game rules and the state of one game. The scene makes one instance and
// keeps it for the whole run; it reads and writes several fields directly.
//
// Files, relative to the current directory: "savegame/save.skr" (score,
// level, attempts) and "savegame/saveOptions.skr" (speed, columns, language),
// each three signed 32-bit little-endian integers; "dictionary/english.txt",
// "dictionary/russian.txt", "dictionary/german.txt" (UTF-8 words, each
// followed by a separator).
class KRGameLogic {
public:
    // Start values; the temporary files that writers killed before they
    // could rename them left in the save folder are removed (once a minute
    // old and unlocked); then the save file and the options file are read.
    KRGameLogic();
    virtual ~KRGameLogic() = default;
    // `dictionaries` points into the object itself.
    KRGameLogic(const KRGameLogic&) = delete;
    KRGameLogic& operator=(const KRGameLogic&) = delete;

    // Start values of the settings and of the game; a value read from the
    // save or options file outside its range is replaced by its start value
    // (a score below 0, which play never makes, counts as outside).
    static constexpr std::int32_t startColumns = 5;
    static constexpr std::int32_t startSpeed = 5;
    static constexpr Language startLanguage = English;
    static constexpr std::int32_t startScore = 0;
    static constexpr std::int32_t startLevel = 1;
    static constexpr std::int32_t startAttempts = 1;

    std::int32_t columns = startColumns;
    float cellWidth = 1.5f;
    std::int32_t currentColumn = 0;
    // Index in the column string where the found word begins (its top row).
    std::int32_t wordStart = 0;
    // The save file could not be read at start.
    bool noSavedGame = true;
    bool wordFound = false;
    bool bonusFound = false;
    bool levelUp = false;
    // The save file was read or written during this run.
    bool savedGameExists = false;
    bool gameOver = false;
    // Per column the lower-case letters of its docked cubes, top row first.
    std::map<std::int32_t, std::u16string> columnStrings;
    // The three word sets below in Language order.
    std::vector<const KRWordSet*> dictionaries;
    KRWordSet englishWords;
    KRWordSet russianWords;
    KRWordSet germanWords;
    Language language = startLanguage;
    // Per language: key -> upper-case letter code; consonants on the low keys,
    // vowels on the high ones.
    std::array<std::map<std::int32_t, std::int32_t>, 3> letterTables;
    // Letters drawn since the program started; every third is a vowel.
    std::int32_t letterCounter = 0;
    std::int32_t wordLength = 0;
    std::int32_t score = 0;
    // Points of the last word removal.
    std::int32_t increase = 0;
    std::int32_t level = startLevel;
    std::int32_t speed = startSpeed;
    std::int32_t attempts = startAttempts;
    std::u16string zirconWord;
    std::u16string bonusWord;

    // Clears the play state of a level: the columns and the last search.
    virtual void restart();
    // Score 0, level 1, attempts 1, no pending bonus word, then restart().
    virtual void reset();

    // Writes score, level and attempts to the save file.
    virtual void save();
    // Reads score, level and attempts; a missing file is no error.
    virtual void load();
    // Takes score and level back from the save file and writes them with the
    // current attempts; does nothing when there is no save file.
    virtual void saveAttempts();
    // Writes speed, columns and language to the options file.
    virtual void saveOptions();
    // Reads speed, columns and language; a missing file is no error.
    virtual void loadOptions();
    virtual bool checkSaved();
    // A level whose zircon word the current language cannot draw (it has no
    // word of level + 1 letters) is out of range like one below 1: it falls
    // back to the start level. For a saved game about to continue, whose
    // level was stored under whatever language was current then.
    void fitLevelToLanguage();

    // True for the code units that separate dictionary words: 7..13 and 32.
    virtual bool isMyControl(char16_t c);
    static bool isWordSeparator(char16_t c);
    // Reads the three dictionary files into the word sets.
    virtual void loadDictionary();

    // Colour of the cubes of a found word.
    static inline const glm::vec4 highlightColor{0.1058f, 0.9803f, 0.298f, 1.0f};

    // Places `newCube`, docked against `hitObject` (the roof or the lowest
    // cube of a column), in its column and row, and appends its letter in
    // lower case to the column's string.
    virtual void positionCube(KRMaterialObject& hitObject, const KRObjectList& objects, KRCube& newCube,
                              KRFlyingCube& flyingCube);
    // After a docking under a cube: the longest dictionary word of two
    // letters or more that ends at the column's newest letter. Sets wordFound,
    // wordStart, wordLength, and levelUp (level + 1) for the zircon word and
    // bonusFound for the bonus word; clears no flag.
    virtual bool findCombination(KRMaterialObject& hitObject, std::u16string& word);
    // Gives the cubes of the found word the highlight colour, or back their
    // own colour; only the current colour changes.
    virtual void highlightCubes(const KRObjectList& objects);
    virtual void lowlightCubes(const KRObjectList& objects);
    // Takes the found word's cubes out of `objects` (the others keep their
    // order), frees the top of the cube above, cuts the column string and adds
    // the points; `reportedScore` receives the score, also without a word.
    // Scores saturate at the largest 32-bit value.
    virtual void deleteCubes(KRObjectList& objects, std::int32_t& reportedScore);
    // The length of the longest column string, 0 without any.
    virtual std::uint8_t findTheMostLongString();

    // The code of the next rising letter: a vowel every third draw.
    virtual std::int32_t makeRandomLetter();
    // Draws the zircon word of the level (level + 1 letters).
    virtual void makeRandomWord(std::u16string& word);
    // Draws the bonus word: 2 letters below level 4, then 2, 3 or 4.
    virtual void makeRandomBonusWord(std::u16string& word);
    virtual void setSpeed(std::int32_t n);
    // Sets the attempts and rewrites the save file (saveAttempts). A lost
    // game counts up with krSaturatedAdd(getAttempts(), 1).
    virtual void setAttempts(std::int32_t n);
    virtual std::int32_t getScore();
    virtual std::int32_t getIncrese();
    virtual std::int32_t getLevel();
    virtual std::int32_t getSpeed();
    virtual std::int32_t getAttempts();
    virtual std::u16string getBonusWord();

private:
    // The object as a docked cube of column currentColumn from row
    // wordStart on (the found word), or null.
    KRCube* _wordCube(KRMaterialObject* object) const;
    // A uniformly drawn word of `length` code units of the current language.
    std::u16string _drawWord(std::int64_t length);
};

// a + b, held to the signed 32-bit range.
std::int32_t krSaturatedAdd(std::int32_t a, std::int64_t b);

// The lower-case form of a letter by the Unicode mapping for Basic Latin,
// Latin-1 (the German umlauts) and Cyrillic (with Ё); other code units come
// back unchanged. Independent of the C locale.
char16_t krToLowerCase(char16_t c);

// What the word-list preload read.
struct KRWordListPreloadResult {
    bool valid = false;
    // The sets read, in language order, up to the first failure.
    std::vector<KRWordSet> lists;
    // Set when fewer than three were read.
    std::exception_ptr failure;
};

// Reads the three dictionary files on a worker thread from its construction
// on, so that the program can set up its window meanwhile. While it lives,
// the first KRGameLogic::loadDictionary that separates words as KRGameLogic
// does takes its result (waiting for the worker if needed) instead of
// reading the files itself, provided the current folder is still the one
// the files were read from; the result, and the first failure with its
// message, are those loadDictionary would give. An unused result is dropped.
// One preload at a time takes part; a second one made meanwhile is ignored.
class KRWordListPreload : public KRPreload<KRWordListPreload, KRWordListPreloadResult> {
public:
    using Result = KRWordListPreloadResult;
    KRWordListPreload();
    // Waits for the worker.
    ~KRWordListPreload();

    // The result once; an invalid one when it was already taken or the
    // current folder has changed.
    Result take();

private:
    static Result load();
};
