#include "krutf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    // The code units decoded: all of them, or those before the failure.
    std::u16string units;
    std::optional<std::size_t> badOffset;
};
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Both forms agree: appended to a string, and written to a buffer of one
// unit per byte with nothing written past the units counted.
TEST_P(Utf8DecodeTest, DecodesOrStopsAtTheFirstInvalidSequence)
{
    const DecodeCase& c = GetParam();
    std::u16string text = u"kept";
    EXPECT_EQ(krDecodeUtf8(c.bytes, text), c.badOffset);
    EXPECT_EQ(text, u"kept" + c.units);

    std::u16string buffer(c.bytes.size() + 1, u'\uFFFF');
    std::size_t written = 12345;
    EXPECT_EQ(krDecodeUtf8(c.bytes, buffer.data(), written), c.badOffset);
    ASSERT_EQ(written, c.units.size());
    EXPECT_EQ(buffer.substr(0, written), c.units);
    EXPECT_EQ(buffer.find_first_not_of(u'\uFFFF', written), std::u16string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodeTest,
    ::testing::Values(
        DecodeCase{"Empty", "", u"", std::nullopt},
        DecodeCase{"Ascii", "cat\n\x7F", u"cat\n\x7F", std::nullopt},
        DecodeCase{"TwoByteBounds", "\xC2\x80\xDF\xBF", u"\u0080\u07FF", std::nullopt},
        DecodeCase{"Cyrillic", "ёж", u"ёж", std::nullopt},
        DecodeCase{"ThreeByteBounds", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
                   u"\u0800\uD7FF\uE000\uFFFF", std::nullopt},
        DecodeCase{"FourByteBoundsAsSurrogatePairs", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                   u"\U00010000\U0010FFFF", std::nullopt},
        DecodeCase{"OverlongTwoBytesC0", "a\xC0\xAF", u"a", 1},
        DecodeCase{"OverlongTwoBytesC1", "ab\xC1\xBF", u"ab", 2},
        DecodeCase{"OverlongThreeBytes", "\xE0\x9F\xBF", u"", 0},
        DecodeCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", u"", 0},
        DecodeCase{"EncodedSurrogate", "x\xED\xA0\x80", u"x", 1},
        DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", u"", 0},
        DecodeCase{"LeadF5", "\xF5\x80\x80\x80", u"", 0},
        DecodeCase{"StrayContinuation", "ж\x80", u"ж", 2},
        DecodeCase{"TwoByteLeadAtTheEnd", "ж\xD0", u"ж", 2},
        DecodeCase{"TwoByteLeadBeforeAscii", "\xD0" "a", u"", 0},
        DecodeCase{"TwoByteLeadBeforeLead", "\xD0\xD0\xB6", u"", 0},
        DecodeCase{"ThreeBytesCutShort", "a\xE2\x82", u"a", 1},
        DecodeCase{"FourBytesCutShort", "\xF0\x9F\x98", u"", 0},
        DecodeCase{"Latin1", "gr\xFC\xDF", u"gr", 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
