#pragma once
// How a native view of the settings dialog maps the stored design onto the model: what each control
// shows, what a click on it does, where it lies in the client area and in which order the controls
// are made. Header-only: a view module loaded at run time finds everything it calls in the program.

#include "core/Geometry.h"
#include "forms/Form2Design.h"
#include "settings/Form2.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>
#include <optional>
#include <string_view>

namespace quop {

using forms::TForm2Control;

// The option a check box holds; none for the other controls.
constexpr std::optional<TOption> OptionOf(TForm2Control id) {
    switch (id) {
    case TForm2Control::cHang:
        return TOption::cHang;
    case TForm2Control::cTop:
        return TOption::cTop;
    case TForm2Control::cMegm:
        return TOption::cMegm;
    case TForm2Control::cHit:
        return TOption::cHit;
    case TForm2Control::cNemegym:
        return TOption::cNemegym;
    case TForm2Control::cNemsemmi:
        return TOption::cNemsemmi;
    default:
        return std::nullopt;
    }
}

// The control-panel button a latching button is; none for the other controls.
constexpr std::optional<TPanelButton> PanelButtonOf(TForm2Control id) {
    switch (id) {
    case TForm2Control::vStop:
        return TPanelButton::vStop;
    case TForm2Control::vMozg:
        return TPanelButton::vMozg;
    case TForm2Control::vBrek:
        return TPanelButton::vBrek;
    case TForm2Control::vFord:
        return TPanelButton::vFord;
    case TForm2Control::vUgr:
        return TPanelButton::vUgr;
    default:
        return std::nullopt;
    }
}

// The push buttons' handlers by the names the design gives them.
struct TPushHandler {
    std::string_view Name;
    void (TForm2::*Run)();
};
inline constexpr std::array<TPushHandler, 4> PushHandlers{{
    {"Button1Click", &TForm2::Button1Click},
    {"Button2Click", &TForm2::Button2Click},
    {"Button3Click", &TForm2::Button3Click},
    {"Button4Click", &TForm2::Button4Click},
}};

// The handler a push button's design names; null when it names none that exists.
constexpr void (TForm2::*PushHandlerOf(TForm2Control id))() {
    const std::string_view name = forms::ControlDesign(id).ClickHandler;
    for (const TPushHandler& handler : PushHandlers)
        if (handler.Name == name) return handler.Run;
    return nullptr;
}

// The control's rectangle in the dialog's client pixels; a child's design position is relative to
// its parent.
constexpr TRect ClientBounds(TForm2Control id) {
    const forms::TControlDesign& c = forms::ControlDesign(id);
    int left = c.Left;
    int top = c.Top;
    for (TForm2Control p = c.Parent; p != TForm2Control::None; p = forms::ControlDesign(p).Parent) {
        left += forms::ControlDesign(p).Left;
        top += forms::ControlDesign(p).Top;
    }
    return {left, top, left + c.Width, top + c.Height};
}

// The design's gap between a control and the next one to its right, or its parent's edge.
inline constexpr int ControlGap = 8;

// How far right (client pixels) a control may grow before it comes within ControlGap of a sibling
// beside it or of its parent's edge: room for a caption that a stand-in font makes wider.
constexpr int RoomToTheRight(TForm2Control id) {
    const forms::TControlDesign& c = forms::ControlDesign(id);
    const TRect self = ClientBounds(id);
    int limit =
        c.Parent == TForm2Control::None ? forms::Form2Design.ClientWidth : ClientBounds(c.Parent).Right;
    for (const forms::TControlDesign& other : forms::Form2Controls) {
        const TRect r = ClientBounds(other.Id);
        const bool beside = other.Parent == c.Parent && r.Top < self.Bottom && self.Top < r.Bottom;
        if (other.Id != id && beside && r.Left >= self.Right) limit = std::min(limit, r.Left);
    }
    return std::max(self.Right, limit - ControlGap);
}

inline constexpr std::size_t Form2ControlCount = forms::Form2Controls.size();

// The order the controls are made in, which a dialog's keyboard navigation follows: the dialog's own
// controls by tab order, each followed by its children in declaration order.
constexpr std::array<TForm2Control, Form2ControlCount> CreationOrder() {
    std::array<TForm2Control, Form2ControlCount> order{};
    std::array<forms::TControlDesign, Form2ControlCount> top{};
    std::size_t topCount = 0;
    for (const forms::TControlDesign& c : forms::Form2Controls)
        if (c.Parent == TForm2Control::None) top[topCount++] = c;
    std::sort(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(topCount),
              [](const auto& a, const auto& b) { return a.TabOrder < b.TabOrder; });
    std::size_t n = 0;
    for (std::size_t i = 0; i < topCount; ++i) {
        order[n++] = top[i].Id;
        for (const forms::TControlDesign& child : forms::Form2Controls)
            if (child.Parent == top[i].Id) order[n++] = child.Id;
    }
    assert(n == Form2ControlCount && "every control has a parent that is the dialog or one of its controls");
    return order;
}

// The state a check box (ticked) or a latching button (down) shows; false for the others.
inline bool ShownChecked(const TForm2& form, TForm2Control id) {
    if (const auto option = OptionOf(id)) return form.Checked(*option);
    if (const auto button = PanelButtonOf(id)) return form.Down(*button);
    return false;
}

// Whether the control takes clicks: all do but "Donation" when the build names no account.
inline bool ShownEnabled(const TForm2& form, TForm2Control id) {
    return id != TForm2Control::Button4 || form.DonationOffered();
}

// The user operated a control. A check box now showing `checked` sets the model's box, whose
// handler runs on a change; a latching button was clicked with the left button; a push button runs
// its handler. The view shows the model's states afterwards, whatever the control did on its own.
inline void Operate(TForm2& form, TForm2Control id, bool checked) {
    if (const auto option = OptionOf(id)) {
        form.Box(*option).SetChecked(checked);
    } else if (const auto button = PanelButtonOf(id)) {
        form.ControlPanel.Click(*button);
    } else if (const auto handler = PushHandlerOf(id)) {
        (form.*handler)();
    }
}

// Calls `changed` after every change of a box or of the control panel, whoever made it; an empty
// function ends that.
inline void ObserveForm2(TForm2& form, const std::function<void()>& changed) {
    for (TCheckBox* box : {&form.cHang, &form.cTop, &form.cMegm, &form.cHit, &form.cNemegym, &form.cNemsemmi})
        box->OnChange = changed;
    form.ControlPanel.OnChange = changed;
}

} // namespace quop
