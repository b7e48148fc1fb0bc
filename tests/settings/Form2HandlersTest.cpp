// The dialog's handlers: the coupled "Do not jump" boxes, "Always on top", and the push buttons.

#include "settings/DonationAddress.h"
#include "settings/Form2Binding.h"
#include "tests/settings/SettingsFixture.h"

namespace quop::test {
namespace {

// Boxes: "Do not jump at other quops" (cNemegym), "Do not jump at anything" (cNemsemmi).
struct TCouplingCase {
    const char* Name;
    bool Nemegym, Nemsemmi; // before
    bool SetNemsemmi;       // which box is set: cNemsemmi, else cNemegym
    bool To;
    bool EndNemegym, EndNemsemmi;
    friend void PrintTo(const TCouplingCase& c, std::ostream* os) { *os << c.Name; }
};

class NoJumpCoupling : public ::testing::TestWithParam<TCouplingCase> {};

TEST_P(NoJumpCoupling, KeepsAnythingFromBeingTickedWithoutQuops) {
    const TCouplingCase& c = GetParam();
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    form.cNemsemmi.SetChecked(false);
    form.cNemegym.SetChecked(c.Nemegym);
    form.cNemsemmi.SetChecked(c.Nemsemmi);
    ASSERT_EQ(form.cNemegym.Checked(), c.Nemegym);

    (c.SetNemsemmi ? form.cNemsemmi : form.cNemegym).SetChecked(c.To);

    EXPECT_EQ(form.cNemegym.Checked(), c.EndNemegym);
    EXPECT_EQ(form.cNemsemmi.Checked(), c.EndNemsemmi);
    EXPECT_TRUE(host.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NoJumpCoupling,
    ::testing::Values(TCouplingCase{"UntickQuopsWhileAnythingTicked", true, true, false, false, false, false},
                      TCouplingCase{"UntickQuopsWhileAnythingUnticked", true, false, false, false, false,
                                    false},
                      TCouplingCase{"TickQuopsLeavesAnything", false, false, false, true, true, false},
                      TCouplingCase{"TickAnythingWhileQuopsUnticked", false, false, true, true, true, true},
                      TCouplingCase{"TickAnythingWhileQuopsTicked", true, false, true, true, true, true},
                      TCouplingCase{"UntickAnythingLeavesQuops", true, true, true, false, true, false}),
    ByName{});

TEST(NoJumpCoupling, EachHandlerRunsOnceWhenTheOtherHasNothingToDo) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    form.cNemsemmi.SetChecked(true);
    int nemegymChanges = 0, nemsemmiChanges = 0;
    form.cNemegym.OnChange = [&] { ++nemegymChanges; };
    form.cNemsemmi.OnChange = [&] { ++nemsemmiChanges; };
    form.cNemegym.SetChecked(false);
    EXPECT_EQ(nemegymChanges, 1);
    EXPECT_EQ(nemsemmiChanges, 1);
}

struct TTopCase {
    const char* Name;
    std::vector<bool> Sets; // cTop set to these in turn
    TCalls Calls;
    friend void PrintTo(const TTopCase& c, std::ostream* os) { *os << c.Name; }
};

class AlwaysOnTop : public ::testing::TestWithParam<TTopCase> {};

TEST_P(AlwaysOnTop, SwitchesTheCreatureAndAlwaysShowsIt) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    for (const bool state : GetParam().Sets) form.cTop.SetChecked(state);
    EXPECT_EQ(host.Calls, GetParam().Calls);
}

INSTANTIATE_TEST_SUITE_P(Sets, AlwaysOnTop,
                         ::testing::Values(TTopCase{"SameStateRunsNothing", {true}, {}},
                                           TTopCase{"Untick", {false}, {"StayOnTop(false)", "Show"}},
                                           TTopCase{"UntickThenTick",
                                                    {false, true},
                                                    {"StayOnTop(false)", "Show", "StayOnTop(true)", "Show"}},
                                           TTopCase{
                                               "UntickTwice", {false, false}, {"StayOnTop(false)", "Show"}}),
                         ByName{});

TEST(AlwaysOnTop, HandlerRunDirectlyShowsTheCreatureInTheCurrentStyle) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    form.cTopClick();
    form.cTop.SetChecked(false);
    host.Calls.clear();
    form.cTopClick();
    EXPECT_EQ(host.Calls, (TCalls{"StayOnTop(false)", "Show"}));
}

TEST(PushButtons, OkHidesTheDialogAndKeepsTheOptions) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    form.cHang.SetChecked(false);
    form.Button1Click();
    EXPECT_EQ(host.Calls, TCalls{"Hide"});
    EXPECT_EQ(States(form), "011110");
}

TEST(PushButtons, DonationOpensTheDonationPage) {
    TRecordingHost host;
    const std::string page = DonationPageAddress("www.paypal.com", "frogs@example.org");
    TForm2 form(host, "unused.cfg", TSettingsFolder::MustExist, page);
    EXPECT_TRUE(form.DonationOffered());
    EXPECT_TRUE(ShownEnabled(form, TForm2Control::Button4));
    form.Button4Click();
    EXPECT_EQ(host.Calls, TCalls{"Open " + page});
}

// Without an account there is no page: the button is shown disabled, and its handler, reached
// another way, opens nothing.
TEST(PushButtons, WithoutAnAccountDonationIsDisabled) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg", TSettingsFolder::MustExist, DonationPageAddress("www.paypal.com", ""));
    EXPECT_FALSE(form.DonationOffered());
    EXPECT_FALSE(ShownEnabled(form, TForm2Control::Button4));
    for (const forms::TControlDesign& c : forms::Form2Controls) {
        if (c.Id != TForm2Control::Button4) {
            EXPECT_TRUE(ShownEnabled(form, c.Id)) << c.Name;
        }
    }
    form.Button4Click();
    EXPECT_TRUE(host.Calls.empty());
}

class RemoveButton : public TSettingsTest {};

TEST_F(RemoveButton, ClosesTheCreatureAndSavesNothing) {
    Form.cHang.SetChecked(false);
    Form.Button2Click();
    EXPECT_EQ(Host.Calls, TCalls{"Close"});
    EXPECT_FALSE(std::filesystem::exists(Cfg));
}

} // namespace
} // namespace quop::test
