// The control panel's latching buttons: at most one down, all up allowed.

#include "tests/settings/SettingsFixture.h"

namespace quop::test {
namespace {

using enum TPanelButton;

// Down states in TPanelButton order: vStop, vMozg, vUgr, vBrek, vFord.
std::string DownStates(const TLatchGroup& group) {
    std::string states;
    for (const TPanelButton b : {vStop, vMozg, vUgr, vBrek, vFord}) states += group.Down(b) ? '1' : '0';
    return states;
}

struct TLatchCase {
    const char* Name;
    std::vector<TPanelButton> Clicks;
    std::string Down;
    friend void PrintTo(const TLatchCase& c, std::ostream* os) { *os << c.Name; }
};

class LatchClicks : public ::testing::TestWithParam<TLatchCase> {};

TEST_P(LatchClicks, LeaveAtMostOneDown) {
    TLatchGroup group;
    int changes = 0;
    group.OnChange = [&] { ++changes; };
    for (const TPanelButton b : GetParam().Clicks) group.Click(b);
    EXPECT_EQ(DownStates(group), GetParam().Down);
    EXPECT_EQ(changes, static_cast<int>(GetParam().Clicks.size())); // every click changes something
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, LatchClicks,
    ::testing::Values(TLatchCase{"NoneInitially", {}, "00000"}, TLatchCase{"UpGoesDown", {vBrek}, "00010"},
                      TLatchCase{"DownGoesUp", {vBrek, vBrek}, "00000"},
                      TLatchCase{"MoveThenJump", {vMozg, vUgr}, "00100"},
                      TLatchCase{"MoveThenJumpTwice", {vMozg, vUgr, vUgr}, "00000"},
                      TLatchCase{"EachInTurn", {vStop, vMozg, vUgr, vBrek, vFord}, "00001"},
                      TLatchCase{"BackAfterRelease", {vStop, vStop, vStop}, "10000"}),
    ByName{});

TEST(LatchRelease, ReleasesOnlyTheDownButtonAndIgnoresUpOnes) {
    TLatchGroup group;
    int changes = 0;
    group.OnChange = [&] { ++changes; };
    group.Click(vFord);
    group.Release(vStop);
    EXPECT_EQ(DownStates(group), "00001");
    EXPECT_EQ(changes, 1);
    group.Release(vFord);
    EXPECT_EQ(DownStates(group), "00000");
    EXPECT_EQ(changes, 2);
}

// The behaviour chooser sees the panel through the dialog.
TEST(LatchRelease, ReachesThePanelThroughTheDialogControls) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    TDialogControls& controls = form;
    form.ControlPanel.Click(vUgr);
    EXPECT_TRUE(controls.Down(vUgr));
    EXPECT_FALSE(controls.Down(vMozg));
    controls.Release(vUgr);
    EXPECT_FALSE(form.ControlPanel.Down(vUgr));
    EXPECT_TRUE(host.Calls.empty());
}

} // namespace
} // namespace quop::test
