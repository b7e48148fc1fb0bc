// The check boxes: a handler runs on every change of state, by the user or the program, and only then.

#include "tests/settings/SettingsFixture.h"

namespace quop::test {
namespace {

struct TCheckBoxCase {
    bool Initial;
    std::vector<bool> Sets;
    int Clicks;
    bool Final;
};

class CheckBoxSemantics : public ::testing::TestWithParam<TCheckBoxCase> {};

TEST_P(CheckBoxSemantics, RunsTheHandlerOncePerChange) {
    const TCheckBoxCase& c = GetParam();
    TCheckBox box(c.Initial);
    std::vector<std::string> events;
    box.OnClick = [&] { events.push_back(box.Checked() ? "click on" : "click off"); };
    box.OnChange = [&] { events.push_back("change"); };
    for (const bool state : c.Sets) box.SetChecked(state);

    EXPECT_EQ(box.Checked(), c.Final);
    ASSERT_EQ(events.size(), 2u * c.Clicks);
    for (std::size_t i = 0; i < events.size(); i += 2) {
        // The handler sees the new state, and the view hears of it after the handler.
        EXPECT_NE(events[i].find("click"), std::string::npos);
        EXPECT_EQ(events[i + 1], "change");
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, CheckBoxSemantics,
                         ::testing::Values(TCheckBoxCase{true, {true}, 0, true},
                                           TCheckBoxCase{false, {false}, 0, false},
                                           TCheckBoxCase{true, {false}, 1, false},
                                           TCheckBoxCase{false, {true}, 1, true},
                                           TCheckBoxCase{true, {false, false, true, true}, 2, true},
                                           TCheckBoxCase{false, {true, false, true}, 3, true}));

TEST(CheckBox, HandlerSeesTheNewState) {
    TCheckBox box(true);
    bool seen = true;
    box.OnClick = [&] { seen = box.Checked(); };
    box.SetChecked(false);
    EXPECT_FALSE(seen);
}

TEST(CheckBox, WorksWithoutHandlers) {
    TCheckBox box(false);
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
}

// The initial states, and the simulation's view of them through the option enum.
TEST(Form2Options, StartAsDesignedAndReadThroughTheInterface) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    EXPECT_EQ(States(form), "111110");
    const TDialogControls& controls = form;
    for (const TOption option : {TOption::cHang, TOption::cTop, TOption::cMegm, TOption::cHit,
                                 TOption::cNemegym, TOption::cNemsemmi}) {
        form.Box(option).SetChecked(!controls.Checked(option));
        EXPECT_EQ(controls.Checked(option), form.Box(option).Checked());
    }
    // Each option names its own box.
    EXPECT_EQ(&form.Box(TOption::cHang), &form.cHang);
    EXPECT_EQ(&form.Box(TOption::cTop), &form.cTop);
    EXPECT_EQ(&form.Box(TOption::cMegm), &form.cMegm);
    EXPECT_EQ(&form.Box(TOption::cHit), &form.cHit);
    EXPECT_EQ(&form.Box(TOption::cNemegym), &form.cNemegym);
    EXPECT_EQ(&form.Box(TOption::cNemsemmi), &form.cNemsemmi);
}

TEST(Form2Options, BoxesWithoutHandlersAskNothingOfThePlatform) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    for (TCheckBox* box : {&form.cHang, &form.cMegm, &form.cHit}) {
        box->SetChecked(false);
        box->SetChecked(true);
    }
    EXPECT_TRUE(host.Calls.empty());
}

} // namespace
} // namespace quop::test
