#include "krgamelogic.h"

#include "krgamefarm.h"
#include "krtestfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Lower case of the letters the game can raise (Latin, German umlauts and
// Cyrillic; ß has no other form).
char16_t lowerLetter(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x400 && c <= 0x40F) {
        return static_cast<char16_t>(c + 0x50);
    }
    return c;
}

// The word lists that ship in the runnable folder, read by the game's loader.
class ShippedWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory_symlink(gameDir / "dictionary", "dictionary");
        logic.loadDictionary();
    }

    const std::filesystem::path gameDir = krBuiltGameDir();
    KRTestFolder folder;
    KRGameLogic logic;
};

TEST_F(ShippedWordsTest, EveryLanguageHasWordsOfEveryPlayableLength)
{
    ASSERT_EQ(logic.dictionaries.size(), 3u);
    for (int language = English; language <= German; ++language) {
        bool lengths[17] = {};
        for (const auto& word : *logic.dictionaries[language]) {
            if (word.size() < sizeof lengths) {
                lengths[word.size()] = true;
            }
        }
        for (int length = 2; length <= 16; ++length) {
            EXPECT_TRUE(lengths[length]) << "language " << language << ", " << length << " letters";
        }
    }
}

TEST_F(ShippedWordsTest, EveryWordIsPlayable)
{
    for (int language = English; language <= German; ++language) {
        std::u16string letters;
        for (const auto& [key, letter] : logic.letterTables[language]) {
            letters.push_back(lowerLetter(static_cast<char16_t>(letter)));
        }
        int faults = 0;
        for (const auto& word : *logic.dictionaries[language]) {
            const bool playable = word.size() >= 2 && word.size() <= 16 &&
                                  word.find_first_not_of(letters) == std::u16string::npos;
            if (!playable && ++faults <= 10) {
                ADD_FAILURE() << "language " << language << ": unplayable word of " << word.size()
                              << " code units, first " << int(word[0]);
            }
        }
        EXPECT_EQ(faults, 0) << "language " << language;
    }
}

} // namespace
