// The reader against the standard library's formatted read of a 32-bit integer, which it mirrors
// without the stream's buffering of the whole text.

#include "settings/SettingsText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace quop::test {
namespace {

// Reference: up to six `>>` of an int32_t, stopping at the first that fails.
TSettingsValues ReadLikeAStream(const std::string& text) {
    std::istringstream in(text);
    TSettingsValues values;
    std::int32_t value = 0;
    while (values.Count < SettingsCount && in >> value) values.Ticked[values.Count++] = value != 0;
    return values;
}

TSettingsValues Parse(const std::string& text) {
    std::stringbuf buffer(text);
    return ParseSettings(buffer);
}

class ParseSettingsLikeAStream : public ::testing::TestWithParam<std::string> {};

TEST_P(ParseSettingsLikeAStream, ReadsTheSameValues) {
    const TSettingsValues expected = ReadLikeAStream(GetParam());
    const TSettingsValues actual = Parse(GetParam());
    ASSERT_EQ(actual.Count, expected.Count);
    for (int i = 0; i < actual.Count; ++i) EXPECT_EQ(actual.Ticked[i], expected.Ticked[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseSettingsLikeAStream,
                         ::testing::Values("", "1", "0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n", "1 0 1 0 1 0 1",
                                           "\v\f\t 1", "+7 -7 +0 -0", "-", "+", "- 1", "--1", "+-1",
                                           "2147483647 -2147483648", "2147483648", "-2147483649",
                                           "99999999999999999999999999 1",
                                           "00000000000000000000000000000000001 1", "1x 1", "0x10", "1.5",
                                           "1e3", "1,000", std::string("1\0 1", 4),
                                           "\xef\xbb\xbf"
                                           "1",
                                           "\x1a 1",
                                           "\xa0"
                                           "1",
                                           "1\xa0"
                                           "1"));

TEST(FormatSettings, WritesOneCrLfLinePerBox) {
    EXPECT_EQ(FormatSettings({true, true, true, true, true, false}), "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
    EXPECT_EQ(FormatSettings({false, true, false, false, true, true}), "0\r\n1\r\n0\r\n0\r\n1\r\n1\r\n");
}

// Each written file reads back as written.
TEST(FormatSettings, ReadsBackEveryPattern) {
    for (int bits = 0; bits < 64; ++bits) {
        TSettingsStates states{};
        for (int i = 0; i < 6; ++i) states[i] = (bits >> i & 1) != 0;
        const TSettingsValues values = Parse(FormatSettings(states));
        EXPECT_EQ(values.Count, 6);
        EXPECT_EQ(values.Ticked, states) << bits;
    }
}

} // namespace
} // namespace quop::test
