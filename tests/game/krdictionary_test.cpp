#include "krdictionary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::vector<std::int32_t> allIds = {1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 14,
                                          15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                          28, 29, 30, 31, 32, 33, 34, 35, 36};

constexpr int english = 0;
constexpr int russian = 1;
constexpr int german = 2;

std::u16string str(std::u16string_view text)
{
    return std::u16string(text);
}

} // namespace

TEST(KRDictionary, TablesAreTheThreeMapsInLanguageOrder)
{
    const KRDictionary dictionary;
    ASSERT_EQ(dictionary.tables.size(), 3u);
    EXPECT_EQ(&dictionary.tables[english].get(), &dictionary.englishTexts);
    EXPECT_EQ(&dictionary.tables[russian].get(), &dictionary.russianTexts);
    EXPECT_EQ(&dictionary.tables[german].get(), &dictionary.germanTexts);
}

TEST(KRDictionary, EveryIdInEveryLanguageHasText)
{
    const KRDictionary dictionary;
    for (int language = english; language <= german; ++language) {
        const KRDictionary::TextMap& texts = dictionary.tables[language];
        std::vector<std::int32_t> ids;
        for (const auto& [id, text] : texts) {
            ids.push_back(id);
            EXPECT_FALSE(text.empty()) << "language " << language << " id " << id;
            EXPECT_EQ(dictionary.text(language, id).data(), text.data());
        }
        EXPECT_EQ(ids, allIds) << "language " << language;
    }
}

TEST(KRDictionary, SharedTextsAreOneLiteral)
{
    const KRDictionary dictionary;
    struct Shared {
        std::int32_t id;
        int language;
        std::u16string_view literal;
    };
    const Shared cases[] = {
        {21, english, KRDictionary::zirconText},   {21, russian, KRDictionary::zirconText},
        {21, german, KRDictionary::zirconText},    {35, english, KRDictionary::vsyncOnText},
        {35, russian, KRDictionary::vsyncOnText},  {35, german, KRDictionary::vsyncOnText},
        {36, english, KRDictionary::vsyncOffText}, {36, russian, KRDictionary::vsyncOffText},
        {36, german, KRDictionary::vsyncOffText},  {20, english, KRDictionary::levelText},
        {20, german, KRDictionary::levelText},     {22, english, KRDictionary::bonusText},
        {22, german, KRDictionary::bonusText},     {33, english, KRDictionary::okText},
        {33, german, KRDictionary::okText},
    };
    // Each shared text is the same literal in every language. The header's
    // constant names the same characters, but the test program may hold a
    // copy of them of its own (a sanitizer build keeps literals apart), so
    // only the text, not the address, is compared with it.
    for (const Shared& c : cases) {
        const std::u16string_view text = dictionary.text(c.language, c.id);
        EXPECT_EQ(text.data(), dictionary.text(english, c.id).data()) << "language " << c.language << " id " << c.id;
        EXPECT_EQ(str(text), str(c.literal)) << "language " << c.language << " id " << c.id;
    }
    EXPECT_EQ(str(KRDictionary::zirconText), u"Zircon:");
    EXPECT_EQ(str(KRDictionary::vsyncOnText), u"VSync on");
    EXPECT_EQ(str(KRDictionary::vsyncOffText), u"VSync off");
    EXPECT_EQ(str(dictionary.text(german, 20)), u"Level:");
    EXPECT_EQ(str(dictionary.text(german, 22)), u"Bonus:");
    EXPECT_EQ(str(dictionary.text(german, 33)), u"Ok");
    // Russian has texts of its own there.
    EXPECT_EQ(str(dictionary.text(russian, 20)), u"Уровень:");
    EXPECT_EQ(str(dictionary.text(russian, 22)), u"Бонус:");
    EXPECT_EQ(str(dictionary.text(russian, 33)), u"Понятно");
}

TEST(KRDictionary, TextsAreLiteralsNotCopies)
{
    const KRDictionary first;
    const KRDictionary second;
    for (int language = english; language <= german; ++language) {
        for (std::int32_t id : allIds) {
            EXPECT_EQ(first.text(language, id).data(), second.text(language, id).data());
        }
    }
}

TEST(KRDictionary, ExactTexts)
{
    const KRDictionary dictionary;
    struct Case {
        int language;
        std::int32_t id;
        std::u16string_view text;
    };
    const Case cases[] = {
        {english, 1, u"New"},
        {english, 16, u"Are you sure you want to start a new game?"},
        {english, 27, u"I know it's not easy, but you can do it, I believe in you!"},
        {english, 34, u"Your level has upped"},
        {russian, 6, u"Об игре"},
        {russian, 19, u"Счёт:"},
        {russian, 28, u"Ай, была не была, давай ещё разок."},
        {russian, 29, u"А попробуй-ка снизить скорость, оно ж легче играть."},
        {german, 5, u"Wörterbuch"},
        {german, 6, u"Über Spiel"},
        {german, 24, u"Nächste:"},
        {german, 27, u"Ich weiß, es ist nicht einfach, aber du schaffst es, ich glaube an dich!"},
        {german, 34, u"Dein Level hat sich erhöht"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(dictionary.text(c.language, c.id)), str(c.text))
            << "language " << c.language << " id " << c.id;
    }
}

// Spelled in code units so a misread source encoding cannot pass unseen.
TEST(KRDictionary, CyrillicAndUmlautCodeUnits)
{
    const KRDictionary dictionary;
    EXPECT_EQ(str(dictionary.text(russian, 19)),
              (std::u16string{0x0421, 0x0447, 0x0451, 0x0442, u':'}));
    EXPECT_EQ(str(dictionary.text(russian, 1)),
              (std::u16string{0x041D, 0x043E, 0x0432, 0x0430, 0x044F}));
    EXPECT_EQ(str(dictionary.text(german, 7)),
              (std::u16string{u'Z', u'u', u'r', 0x00FC, u'c', u'k'}));
    EXPECT_EQ(str(dictionary.text(german, 27)).substr(0, 9),
              (std::u16string{u'I', u'c', u'h', u' ', u'w', u'e', u'i', 0x00DF, u','}));
}

TEST(KRDictionary, AboutTexts)
{
    const KRDictionary dictionary;
    const std::u16string_view germanAbout = dictionary.text(german, 12);
    for (int language = english; language <= german; ++language) {
        for (std::int32_t id : allIds) {
            if (language != german || id != 12) {
                EXPECT_LT(dictionary.text(language, id).size(), germanAbout.size())
                    << "language " << language << " id " << id;
            }
        }
    }
    EXPECT_EQ(str(dictionary.text(english, 12).substr(0, 49)),
              u"Zircon Word is a logical game in which you need t");
    EXPECT_TRUE(germanAbout.ends_with(u"müssen Sie alle 13 Level abschließen."));
    EXPECT_TRUE(dictionary.text(russian, 12).ends_with(u"вы должны пройти все 13 уровней."));
    EXPECT_EQ(germanAbout.find(u'\n'), std::u16string_view::npos);
}

TEST(KRDictionary, LookupOutsideTheTableGivesTheMarker)
{
    const KRDictionary dictionary;
    struct Case {
        int language;
        std::int32_t id;
    };
    const Case cases[] = {{-1, 1}, {3, 1}, {1000, 21}, {english, 0}, {russian, 9},
                          {german, 11}, {english, 37}, {german, -1}, {russian, 18}};
    // Compared by text: each use of the constant may name its own copy of
    // the characters (a sanitizer build keeps literals apart).
    for (const Case& c : cases) {
        EXPECT_EQ(str(dictionary.text(c.language, c.id)), str(KRDictionary::missingText))
            << "language " << c.language << " id " << c.id;
    }
    EXPECT_EQ(str(KRDictionary::missingText), u"???");
    // A miss adds nothing to the maps.
    EXPECT_EQ(dictionary.englishTexts.size(), allIds.size());
    EXPECT_EQ(dictionary.russianTexts.size(), allIds.size());
    EXPECT_EQ(dictionary.germanTexts.size(), allIds.size());
}
