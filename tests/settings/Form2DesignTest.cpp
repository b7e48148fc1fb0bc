// The stored designs hold together: what a native view builds from them matches the model and the
// simulation, and no control is lost outside its parent or behind another.

#include "forms/Form2Design.h"
#include "core/Creature.h"
#include "forms/QuopDesign.h"
#include "tests/settings/SettingsFixture.h"

#include <set>

namespace quop::test {
namespace {

using forms::Form2Controls;
using forms::TControlDesign;
using forms::TControlKind;
using forms::TForm2Control;

TEST(Form2Design, RowsAreInDeclarationOrderWithUniqueNames) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < Form2Controls.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(Form2Controls[i].Id), i) << Form2Controls[i].Name;
        EXPECT_TRUE(names.insert(Form2Controls[i].Name).second) << Form2Controls[i].Name;
    }
}

TEST(Form2Design, TabOrderCoversTheTabStopsOnce) {
    std::set<int> orders;
    for (const TControlDesign& c : Form2Controls) {
        if (c.Kind == TControlKind::LatchingButton) {
            EXPECT_EQ(c.TabOrder, forms::NoTabStop) << c.Name;
        } else {
            EXPECT_TRUE(orders.insert(c.TabOrder).second) << c.Name;
        }
    }
    EXPECT_EQ(orders.size(), 11u);
    EXPECT_EQ(*orders.begin(), 0);
    EXPECT_EQ(*orders.rbegin(), 10);
}

TEST(Form2Design, ControlsLieInsideTheirParentsWithoutOverlapping) {
    const auto inside = [](const TControlDesign& c, int width, int height) {
        return c.Left >= 0 && c.Top >= 0 && c.Left + c.Width <= width && c.Top + c.Height <= height;
    };
    const auto overlap = [](const TControlDesign& a, const TControlDesign& b) {
        return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
               b.Top < a.Top + a.Height;
    };
    const TControlDesign& group = forms::ControlDesign(TForm2Control::GroupBox1);
    for (const TControlDesign& c : Form2Controls) {
        const bool inGroup = c.Parent == TForm2Control::GroupBox1;
        EXPECT_EQ(inGroup, c.Kind == TControlKind::LatchingButton) << c.Name;
        if (inGroup) {
            EXPECT_TRUE(inside(c, group.Width, group.Height)) << c.Name;
        } else {
            EXPECT_EQ(c.Parent, TForm2Control::None) << c.Name;
            EXPECT_TRUE(inside(c, forms::Form2Design.ClientWidth, forms::Form2Design.ClientHeight)) << c.Name;
        }
        for (const TControlDesign& other : Form2Controls) {
            if (&other != &c && other.Parent == c.Parent) {
                EXPECT_FALSE(overlap(c, other)) << c.Name << " " << other.Name;
            }
        }
    }
}

// A view shows the model's states; both must start alike.
TEST(Form2Design, InitialStatesMatchTheModel) {
    TRecordingHost host;
    TForm2 form(host, "unused.cfg");
    const std::pair<TForm2Control, const TCheckBox*> boxes[] = {
        {TForm2Control::cHang, &form.cHang},       {TForm2Control::cTop, &form.cTop},
        {TForm2Control::cMegm, &form.cMegm},       {TForm2Control::cHit, &form.cHit},
        {TForm2Control::cNemegym, &form.cNemegym}, {TForm2Control::cNemsemmi, &form.cNemsemmi}};
    for (const auto& [id, box] : boxes) {
        EXPECT_EQ(forms::ControlDesign(id).Kind, TControlKind::CheckBox);
        EXPECT_EQ(forms::ControlDesign(id).Checked, box->Checked()) << forms::ControlDesign(id).Name;
    }
    for (const TControlDesign& c : Form2Controls) {
        if (c.Kind == TControlKind::LatchingButton) {
            EXPECT_FALSE(c.Checked) << c.Name;
        }
    }
}

TEST(Form2Design, CaptionCreditsTheAuthor) {
    EXPECT_TRUE(forms::Form2Design.Caption.starts_with("Quop  -  by: "));
    EXPECT_GT(forms::Form2Design.Caption.size(), std::string_view("Quop  -  by: ").size());
}

TEST(QuopDesign, AgreesWithTheSimulation) {
    EXPECT_EQ(forms::QuopDesign.ClassName, std::string_view(CreatureClassName));
    EXPECT_EQ(forms::QuopDesign.TimerIntervalMs, TickIntervalMs);
}

} // namespace
} // namespace quop::test
