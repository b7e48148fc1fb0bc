// Saving and loading in a new process (a new model) restores every combination the dialog can hold.

#include "settings/SettingsText.h"
#include "tests/settings/SettingsFixture.h"

namespace quop::test {
namespace {

// The 48 of 64 patterns the dialog can hold: never cNemsemmi ticked with cNemegym unticked.
std::vector<std::string> DialogPatterns() {
    std::vector<std::string> patterns;
    for (int bits = 0; bits < 64; ++bits) {
        std::string pattern;
        for (int i = 0; i < 6; ++i) pattern += (bits >> i & 1) ? '1' : '0';
        if (pattern[4] == '1' || pattern[5] == '0') patterns.push_back(pattern);
    }
    return patterns;
}

class RoundTrip : public TSettingsTest, public ::testing::WithParamInterface<std::string> {};

// Character i of the pattern is the box on line i + 1.
TEST_P(RoundTrip, NewModelRestoresTheSavedStates) {
    const std::string& pattern = GetParam();
    for (int i = 0; i < 6; ++i) Form.Box(SettingsOrder[i]).SetChecked(pattern[i] == '1');
    ASSERT_EQ(States(Form), pattern);
    Form.Button3Click();

    TRecordingHost host;
    TForm2 restarted(host, Cfg.string());
    restarted.LoadSettings();
    EXPECT_EQ(States(restarted), pattern);
    // The creature ends visible in the saved style.
    ASSERT_FALSE(host.Calls.empty());
    EXPECT_EQ(host.Calls.back(), "Show");
    EXPECT_EQ(host.Calls[host.Calls.size() - 2], pattern[1] == '1' ? "StayOnTop(true)" : "StayOnTop(false)");
}

INSTANTIATE_TEST_SUITE_P(DialogStates, RoundTrip, ::testing::ValuesIn(DialogPatterns()),
                         [](const ::testing::TestParamInfo<std::string>& pattern) { return pattern.param; });

} // namespace
} // namespace quop::test
