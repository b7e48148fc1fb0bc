// The mapping both native views build the dialog from: each control reaches the right part of the
// model, lies where the design puts it, and is made in an order that gives the design's tab order.

#include "settings/Form2Binding.h"
#include "tests/settings/SettingsFixture.h"

#include <set>

namespace quop::test {
namespace {

using forms::TControlKind;

class Form2BindingModel : public TSettingsTest {};

// Unticking one box changes its own line of the settings file and, through the handlers, no other
// line but the coupled one: a control bound to the wrong box shows here.
struct TUntickCase {
    const char* Name;
    TForm2Control Id;
    const char* States; // after unticking, in file order
    TCalls Calls;
};

class UntickingABox : public TSettingsTest, public ::testing::WithParamInterface<TUntickCase> {};

TEST_P(UntickingABox, ReachesItsOwnBox) {
    const TUntickCase& c = GetParam();
    Operate(Form, c.Id, false);
    EXPECT_EQ(States(Form), c.States);
    EXPECT_EQ(Host.Calls, c.Calls);
    EXPECT_FALSE(ShownChecked(Form, c.Id));
}

INSTANTIATE_TEST_SUITE_P(
    Form2Binding, UntickingABox,
    ::testing::Values(TUntickCase{"Sound", TForm2Control::cHang, "011110", {}},
                      TUntickCase{"AlwaysOnTop", TForm2Control::cTop, "101110", {"StayOnTop(false)", "Show"}},
                      TUntickCase{"StayOnMovingWindows", TForm2Control::cMegm, "110110", {}},
                      TUntickCase{"Collisions", TForm2Control::cHit, "111010", {}},
                      TUntickCase{"DoNotJumpAtOtherQuops", TForm2Control::cNemegym, "111100", {}}),
    ByName());

TEST_F(Form2BindingModel, TickingDoNotJumpAtAnythingShowsBothCoupledBoxesTicked) {
    Operate(Form, TForm2Control::cNemegym, false);
    Operate(Form, TForm2Control::cNemsemmi, true);
    EXPECT_TRUE(ShownChecked(Form, TForm2Control::cNemsemmi));
    EXPECT_TRUE(ShownChecked(Form, TForm2Control::cNemegym));
}

TEST_F(Form2BindingModel, EachLatchingButtonPutsDownItsOwnPanelButton) {
    const std::pair<TForm2Control, TPanelButton> buttons[] = {{TForm2Control::vStop, TPanelButton::vStop},
                                                              {TForm2Control::vMozg, TPanelButton::vMozg},
                                                              {TForm2Control::vBrek, TPanelButton::vBrek},
                                                              {TForm2Control::vFord, TPanelButton::vFord},
                                                              {TForm2Control::vUgr, TPanelButton::vUgr}};
    for (const auto& [id, button] : buttons) {
        Operate(Form, id, true);
        EXPECT_TRUE(Form.Down(button)) << forms::ControlDesign(id).Name;
        EXPECT_TRUE(ShownChecked(Form, id)) << forms::ControlDesign(id).Name;
        for (const auto& [otherId, other] : buttons) {
            if (other != button) {
                EXPECT_FALSE(ShownChecked(Form, otherId)) << forms::ControlDesign(otherId).Name;
            }
        }
    }
    // The state a latching button reports is ignored: a click on the down button releases it.
    Operate(Form, TForm2Control::vUgr, true);
    EXPECT_FALSE(Form.Down(TPanelButton::vUgr));
}

TEST_F(Form2BindingModel, PushButtonsRunTheHandlersTheDesignNames) {
    const std::string page = "https://pay.example/donate";
    TForm2 form(Host, Cfg.string(), TSettingsFolder::MustExist, page);
    Operate(form, TForm2Control::Button1, false);
    Operate(form, TForm2Control::Button2, false);
    Operate(form, TForm2Control::Button4, false);
    EXPECT_EQ(Host.Calls, (TCalls{"Hide", "Close", "Open " + page}));
    Operate(form, TForm2Control::Button3, false);
    EXPECT_EQ(ReadBytes(Cfg), "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
    // The group box does nothing.
    Operate(form, TForm2Control::GroupBox1, true);
    EXPECT_EQ(Host.Calls.size(), 3u);
    EXPECT_EQ(States(form), "111110");
}

TEST(Form2Binding, EveryControlOfAKindIsBound) {
    std::set<TOption> options;
    std::set<TPanelButton> buttons;
    for (const forms::TControlDesign& c : forms::Form2Controls) {
        EXPECT_EQ(OptionOf(c.Id).has_value(), c.Kind == TControlKind::CheckBox) << c.Name;
        EXPECT_EQ(PanelButtonOf(c.Id).has_value(), c.Kind == TControlKind::LatchingButton) << c.Name;
        EXPECT_EQ(PushHandlerOf(c.Id) != nullptr, c.Kind == TControlKind::PushButton) << c.Name;
        if (auto option = OptionOf(c.Id)) options.insert(*option);
        if (auto button = PanelButtonOf(c.Id)) buttons.insert(*button);
    }
    EXPECT_EQ(options.size(), 6u);
    EXPECT_EQ(buttons.size(), 5u);
}

TEST(Form2Binding, LatchingButtonsLieInTheGroupBoxInClientPixels) {
    EXPECT_EQ(ClientBounds(TForm2Control::vStop), (TRect{16, 189, 69, 214}));
    EXPECT_EQ(ClientBounds(TForm2Control::vUgr), (TRect{240, 189, 293, 214}));
    EXPECT_EQ(ClientBounds(TForm2Control::cHang), (TRect{16, 16, 97, 33}));
    const TRect group = ClientBounds(TForm2Control::GroupBox1);
    for (const forms::TControlDesign& c : forms::Form2Controls) {
        if (c.Parent != TForm2Control::GroupBox1) continue;
        const TRect r = ClientBounds(c.Id);
        EXPECT_TRUE(r.Left > group.Left && r.Right < group.Right && r.Top > group.Top &&
                    r.Bottom < group.Bottom)
            << c.Name;
    }
}

// A caption wider than designed may take the free room beside it, never a neighbour's place.
TEST(Form2Binding, RoomToTheRightStopsShortOfTheNextControlOrTheEdge) {
    const std::pair<TForm2Control, int> rooms[] = {
        {TForm2Control::cNemegym, 216},  // the push buttons' column begins at 224
        {TForm2Control::cHang, 216},     // nothing beside it but "OK"
        {TForm2Control::Button1, 306},   // the dialog's edge at 314
        {TForm2Control::vStop, 69},      // "Move" follows at once: no room, only its own width
        {TForm2Control::vUgr, 297},      // the group box's edge at 305
        {TForm2Control::GroupBox1, 306}, // the dialog's edge
    };
    for (const auto& [id, room] : rooms) EXPECT_EQ(RoomToTheRight(id), room) << forms::ControlDesign(id).Name;
    for (const forms::TControlDesign& c : forms::Form2Controls) {
        const TRect grown{ClientBounds(c.Id).Left, ClientBounds(c.Id).Top, RoomToTheRight(c.Id),
                          ClientBounds(c.Id).Bottom};
        for (const forms::TControlDesign& other : forms::Form2Controls) {
            if (other.Id == c.Id || other.Parent != c.Parent) continue;
            const TRect r = ClientBounds(other.Id);
            const bool overlap =
                grown.Left < r.Right && r.Left < grown.Right && grown.Top < r.Bottom && r.Top < grown.Bottom;
            EXPECT_FALSE(overlap) << c.Name << " grown over " << other.Name;
        }
    }
}

TEST(Form2Binding, CreationOrderFollowsTheTabOrderWithTheGroupsButtonsAfterTheGroup) {
    constexpr auto order = CreationOrder();
    std::set<TForm2Control> seen;
    int lastTab = -1;
    TForm2Control lastTop = TForm2Control::None;
    for (TForm2Control id : order) {
        const forms::TControlDesign& c = forms::ControlDesign(id);
        EXPECT_TRUE(seen.insert(id).second) << c.Name;
        if (c.Parent == TForm2Control::None) {
            EXPECT_GT(c.TabOrder, lastTab) << c.Name;
            lastTab = c.TabOrder;
            lastTop = id;
        } else {
            EXPECT_EQ(c.Parent, lastTop) << c.Name;
        }
    }
    EXPECT_EQ(seen.size(), Form2ControlCount);
    EXPECT_EQ(order.front(), TForm2Control::Button1);
    EXPECT_EQ(order.back(), TForm2Control::Button4);
}

TEST_F(Form2BindingModel, AnObserverHearsEveryChangeUntilItStops) {
    int changes = 0;
    ObserveForm2(Form, [&] { ++changes; });
    Operate(Form, TForm2Control::cNemegym, false); // cNemsemmi was unticked already
    EXPECT_EQ(changes, 1);
    Operate(Form, TForm2Control::cNemsemmi, true); // ticks cNemegym too
    EXPECT_EQ(changes, 3);
    Operate(Form, TForm2Control::vFord, true);
    Form.Release(TPanelButton::vFord); // the behaviour chooser took it
    EXPECT_EQ(changes, 5);
    ObserveForm2(Form, nullptr);
    Operate(Form, TForm2Control::cHang, false);
    Operate(Form, TForm2Control::vFord, true);
    EXPECT_EQ(changes, 5);
}

} // namespace
} // namespace quop::test
