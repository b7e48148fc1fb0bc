// Loading the settings file on the first tick: each value sets its box as a click would, cTopClick
// runs once more after cTop, and an unreadable value leaves that box and the later ones as they are.

#include "tests/settings/SettingsFixture.h"

#include <optional>

namespace quop::test {
namespace {

namespace fs = std::filesystem;

const TCalls TopOnceTicked{"StayOnTop(true)", "Show"};
const TCalls TopTwiceUnticked{"StayOnTop(false)", "Show", "StayOnTop(false)", "Show"};

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

struct TLoadCase {
    const char* Name;
    std::optional<std::string> File; // nullopt: no file
    std::string States;              // after loading into the initial "111110"
    TCalls Calls;
    friend void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.Name; }
};

class LoadSettings : public TSettingsTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadSettings, SetsTheBoxesAsClicksWould) {
    const TLoadCase& c = GetParam();
    if (c.File) WriteBytes(Cfg, *c.File);
    Form.LoadSettings();
    EXPECT_EQ(States(Form), c.States);
    EXPECT_EQ(Host.Calls, c.Calls);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettings,
    ::testing::Values(
        TLoadCase{"NoFile", std::nullopt, "111110", {}},
        TLoadCase{"AsSavedInitially", "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n", "111110", TopOnceTicked},
        TLoadCase{"SixZeros", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", "000000", TopTwiceUnticked},
        TLoadCase{"AnyNonZeroTicks", "2\r\n-1\r\n0\r\n-1\r\n2\r\n7\r\n", "110111", TopOnceTicked},
        TLoadCase{"LineFeedsOnly", "0\n1\n0\n1\n0\n0\n", "010100", TopOnceTicked},
        TLoadCase{"OneLine", "0 0 1 1 1 1", "001111", TopTwiceUnticked},
        TLoadCase{"BlanksTabsAndEmptyLines", "  1\t\r\n\t0  \r\n\r\n 1\r\n\n0\v\f\r\n 1 \r\n 0\r\n  ",
                  "101010", TopTwiceUnticked},
        TLoadCase{"NoLineEndAtTheEnd", "1\r\n1\r\n1\r\n1\r\n1\r\n1", "111111", TopOnceTicked},
        // cNemegym is applied first and unticks cNemsemmi, which line 6 then ticks, ticking cNemegym.
        TLoadCase{"ZeroThenOneOnLinesFiveAndSix", "1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n", "111111", TopOnceTicked},
        TLoadCase{"SignsAndLimits", "+1 2147483647 -2147483648 +0 -0 -1", "111011", TopOnceTicked},
        TLoadCase{"LeadingZeros", "0000000000000000000000000001 00 0 0 0 0", "100000", TopTwiceUnticked},
        // Only the first six values count.
        TLoadCase{"MoreThanSixValues", "0 0 0 0 0 0 1 1 1", "000000", TopTwiceUnticked},
        TLoadCase{"JunkAfterSixValues", "0 0 0 0 0 0 junk\x01\xff", "000000", TopTwiceUnticked},
        TLoadCase{"ThousandsOfLines", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" + Repeat("1\r\n", 5000), "000000",
                  TopTwiceUnticked},
        TLoadCase{"ThousandsOfEmptyLinesFirst", Repeat("\r\n", 5000) + "0 1 0 1 0 0", "010100",
                  TopOnceTicked},
        // Unreadable values: that box and all later ones stay as they were.
        TLoadCase{"Empty", "", "111110", {}}, TLoadCase{"WhiteSpaceOnly", " \r\n\t\r\n", "111110", {}},
        TLoadCase{"FewerThanSix", "0\r\n0\r\n0\r\n", "000110", TopTwiceUnticked},
        TLoadCase{"OnlyTheFirst", "0", "011110", {}},
        TLoadCase{"BeyondThirtyTwoBitsFirst", "4294967296\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", "111110", {}},
        TLoadCase{"BeyondThirtyTwoBitsThird", "0 0 2147483648 0 0 0", "001110", TopTwiceUnticked},
        TLoadCase{"BelowThirtyTwoBitsThird", "0 0 -2147483649 0 0 0", "001110", TopTwiceUnticked},
        TLoadCase{"HundredThousandDigits", "1" + std::string(100000, '0'), "111110", {}},
        TLoadCase{"SignWithoutDigits", "0 - 1 0 0 0 0", "011110", {}},
        TLoadCase{"DoubleSign", "0 --1 0 0 0 0", "011110", {}},
        TLoadCase{"SignThenBlank", "0 + 1", "011110", {}},
        // A number ends at the first non-digit, which the next read then finds.
        TLoadCase{"HexPrefix", "0x1 0 0 0 0 0", "011110", {}},
        TLoadCase{"DecimalPoint", "0 0.5 0 0 0 0", "001110", TopTwiceUnticked},
        TLoadCase{"CtrlZ", "0\r\n0\x1a\r\n0\r\n", "001110", TopTwiceUnticked},
        TLoadCase{"BinaryBytes", std::string("\x00\x01\xfe\xff\x7f\x80 1 1", 10), "111110", {}},
        TLoadCase{"BinaryAfterTwo", std::string("0 0 \x00 0 0 0", 11), "001110", TopTwiceUnticked},
        TLoadCase{"Utf8ByteOrderMark",
                  "\xef\xbb\xbf"
                  "0 0 0 0 0 0",
                  "111110",
                  {}}),
    ByName{});

// Junk at each position k: the k values before it are applied and nothing after it. The boxes all
// start ticked and the values differ from that, so every applied value shows.
class JunkAtPosition : public TSettingsTest, public ::testing::WithParamInterface<int> {};

TEST_P(JunkAtPosition, AppliesOnlyTheValuesBeforeIt) {
    const int k = GetParam();
    Form.cNemsemmi.SetChecked(true);
    ASSERT_EQ(States(Form), "111111");
    const std::string values[] = {"0", "0", "0", "0", "1", "0"};
    std::string file;
    for (int i = 0; i < 6; ++i) file += (i == k ? std::string("junk") : values[i]) + "\r\n";
    WriteBytes(Cfg, file);

    Form.LoadSettings();

    std::string expected = "000010";
    for (int i = k; i < 6; ++i) expected[i] = '1';
    EXPECT_EQ(States(Form), expected);
    // The extra cTopClick runs only when the cTop line was applied.
    EXPECT_EQ(Host.Calls, k >= 2 ? TopTwiceUnticked : TCalls{});
}

INSTANTIATE_TEST_SUITE_P(Positions, JunkAtPosition, ::testing::Range(0, 6));

class LoadSettingsFile : public TSettingsTest {};

TEST_F(LoadSettingsFile, DirectoryInsteadOfAFileIsLikeNoFile) {
    fs::create_directory(Cfg);
    Form.LoadSettings();
    EXPECT_EQ(States(Form), "111110");
    EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(LoadSettingsFile, ClosesTheFileOnEveryPath) {
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    const auto before = openFiles();
    for (const std::string& bytes : {std::string("0 0 0 0 0 0"), std::string("junk"), std::string("")}) {
        WriteBytes(Cfg, bytes);
        Form.LoadSettings();
        EXPECT_EQ(openFiles(), before) << bytes;
    }
}

} // namespace
} // namespace quop::test
