// The GL-free pieces of the play operations: message texts, the danger
// line's colour, the consolation draw and the platform's camera-home keys.

#include "krplatform.h"
#include "krrandom.h"
#include "krsceneplay.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

TEST(DangerLineColor, FollowsTheTallestColumn)
{
    const glm::vec4 green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};
    const struct {
        unsigned height;
        glm::vec4 color;
    } cases[] = {{0, green}, {5, green}, {6, yellow}, {10, yellow}, {11, red}, {15, red}, {255, red}};
    for (const auto& c : cases) {
        EXPECT_EQ(krDangerLineColor(c.height), c.color) << "height " << c.height;
    }
}

TEST(BonusMessage, ShowsPointsQuotientLengthAndWord)
{
    const struct {
        std::int32_t increase;
        std::int32_t scoreAfter;
        std::u16string word;
        std::u16string expected;
    } cases[] = {
        // score 10, a removal worth 3, bonus word of length 2: (10 + 3) * 2 = 26
        {3, 26, u"at", u"+3 and 13x2 for bonus word at"},
        // the quotient truncates towards zero
        {40, 1001, u"cat", u"+40 and 333x3 for bonus word cat"},
        {9, -7, u"ab", u"+9 and -3x2 for bonus word ab"},
        {int32Max, int32Max, u"\u0434\u043e\u043c", u"+2147483647 and 715827882x3 for bonus word \u0434\u043e\u043c"},
        {5, 10, u"", u"+5 and 0x0 for bonus word "},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(krBonusMessage(c.increase, c.scoreAfter, c.word) == c.expected)
            << c.increase << " " << c.scoreAfter;
    }
}

TEST(ZirconBonusMessage, JoinsBothWordsWithTheirCaptions)
{
    EXPECT_TRUE(krZirconBonusMessage(u"cat", u"at") == u"Zircon:  cat  Bonus:  at");
    EXPECT_TRUE(krZirconBonusMessage(u"", u"") == u"Zircon:    Bonus:  ");
}

TEST(DecimalText, WritesPlainDigits)
{
    EXPECT_TRUE(krDecimalText(0) == u"0");
    EXPECT_TRUE(krDecimalText(-12) == u"-12");
    EXPECT_TRUE(krDecimalText(int32Max) == u"2147483647");
}

TEST(ConsolationText, DrawsEachOfTheSevenTextsAndNoOther)
{
    krSeedRandomGenerator(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 700; ++i) {
        const std::int32_t id = krDrawConsolationText();
        ASSERT_GE(id, 25);
        ASSERT_LE(id, 31);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(CameraHomeKey, HomeEverywhereAndHOnlyOnMac)
{
    EXPECT_TRUE(krIsCameraHomeKey(268));
#ifdef __APPLE__
    EXPECT_TRUE(krIsCameraHomeKey(72));
#else
    EXPECT_FALSE(krIsCameraHomeKey(72));
#endif
    for (int key : {-1, 0, 65, 87, 265, 269, 1023}) {
        EXPECT_FALSE(krIsCameraHomeKey(key)) << key;
    }
}

} // namespace
