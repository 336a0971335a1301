#include "krgamelogic.h"
#include "krtestfolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

TEST(LongestString, OverAllColumns)
{
    KRTestFolder folder;
    KRGameLogic logic;
    EXPECT_EQ(logic.findTheMostLongString(), 0);
    logic.columnStrings = {{0, u"abc"}, {1, u""}, {4, u"abcdefg"}};
    EXPECT_EQ(logic.findTheMostLongString(), 7);
}

TEST(SaturatedAdd, HoldsToThe32BitRange)
{
    struct Case {
        std::int32_t a;
        std::int64_t b;
        std::int32_t sum;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{int32Max, 1, int32Max}, Case{int32Max - 1, 1, int32Max},
                          Case{int32Min, -1, int32Min}, Case{5, -8, -3}, Case{0, std::int64_t(1) << 40, int32Max}}) {
        EXPECT_EQ(krSaturatedAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

TEST(LowerCase, EveryLetterOfTheThreeTables)
{
    // Written out independently of the game's tables, in key order.
    const std::u16string expected[] = {
        u"bcdfghjklmnpqrstvwxzaeiouy",
        u"бвгджзйклмнпрстфхцчшщъьаеиоуыэюяё",
        u"bcdfghjklmnpqrstvwxzßaeiouyäüö",
    };
    KRTestFolder folder;
    KRGameLogic logic;
    for (int language = English; language <= German; ++language) {
        const auto& table = logic.letterTables[language];
        ASSERT_EQ(table.size(), expected[language].size());
        for (const auto& [key, letter] : table) {
            EXPECT_EQ(krToLowerCase(static_cast<char16_t>(letter)), expected[language][key - 1])
                << "language " << language << " key " << key;
        }
    }
    // Lower-case letters, digits and signs stay as they are.
    for (const char16_t same : std::u16string(u"az09-×÷ßäёяѐџ")) {
        EXPECT_EQ(krToLowerCase(same), same) << int(same);
    }
    EXPECT_EQ(krToLowerCase(u'Ѐ'), u'ѐ');
    EXPECT_EQ(krToLowerCase(u'Þ'), u'þ');
}

} // namespace
