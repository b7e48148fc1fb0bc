// The dialog's controls: standard buttons made from the stored design, and what a click on one
// asks of the model.

#include "settings/win32/Form2Window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quop {

namespace {

// Identifiers clear of IDOK and IDCANCEL, which Enter and Esc send and which press nothing here.
constexpr int FirstControlId = 100;

int ControlId(TForm2Control id) {
    return FirstControlId + static_cast<int>(id);
}

DWORD KindStyle(forms::TControlKind kind) {
    switch (kind) {
    case forms::TControlKind::CheckBox:
        return BS_AUTOCHECKBOX;
    case forms::TControlKind::LatchingButton: // checked is down
        return BS_AUTOCHECKBOX | BS_PUSHLIKE;
    case forms::TControlKind::GroupBox:
        return BS_GROUPBOX;
    case forms::TControlKind::PushButton:
        break;
    }
    return BS_PUSHBUTTON;
}

// The design's font at the screen's resolution; the system's dialog font when it cannot be had.
HFONT DesignFont(HFONT& owned) {
    HDC screen = ::GetDC(nullptr);
    const int height = -::MulDiv(forms::Form2Design.FontPoints, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    const std::string face(forms::Form2Design.FontName);
    owned =
        ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    if (owned != nullptr) return owned;
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The caption's width in pixels with this font, and the check box's own square beside it.
int CheckBoxTextWidth(HWND dialog, HFONT font, std::string_view caption) {
    HDC dc = ::GetDC(dialog);
    HGDIOBJ previous = ::SelectObject(dc, font);
    SIZE text{};
    ::GetTextExtentPoint32A(dc, caption.data(), static_cast<int>(caption.size()), &text);
    ::SelectObject(dc, previous);
    ::ReleaseDC(dialog, dc);
    return ::GetSystemMetrics(SM_CXMENUCHECK) + 4 + text.cx + 2;
}

} // namespace

void TForm2Window::CreateControls(HINSTANCE instance) {
    HFONT font = DesignFont(FFont);
    ::SendMessageA(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Made in tab order: the dialog's keyboard navigation follows the order of making.
    for (TForm2Control id : CreationOrder()) {
        const forms::TControlDesign& c = forms::ControlDesign(id);
        const TRect r = ClientBounds(id);
        int width = Scaled(c.Width);
        // A caption that a stand-in font makes wider takes the free room beside it.
        if (c.Kind == forms::TControlKind::CheckBox) {
            const int needed = CheckBoxTextWidth(FWindow, font, c.Caption);
            width = std::clamp(needed, width, std::max(width, Scaled(RoomToTheRight(id) - r.Left)));
        }
        const bool tabStop = c.TabOrder != forms::NoTabStop && c.Kind != forms::TControlKind::GroupBox;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | KindStyle(c.Kind) |
                            (tabStop ? WS_TABSTOP | WS_GROUP : 0) |
                            (ShownEnabled(FModel, id) ? 0 : WS_DISABLED);
        const std::string caption(c.Caption);
        HWND control = ::CreateWindowExA(0, "BUTTON", caption.c_str(), style, Scaled(r.Left), Scaled(r.Top),
                                         width, Scaled(r.Bottom - r.Top), FWindow,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(id))),
                                         instance, nullptr);
        if (control == nullptr) throw std::runtime_error("Cannot create the control " + std::string(c.Name));
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        FControls[static_cast<std::size_t>(id)] = control;
    }
    // The group box lies beneath its buttons, which paint over it and take the clicks.
    ::SetWindowPos(FControls[static_cast<std::size_t>(TForm2Control::GroupBox1)], HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm2Window::OnCommand(int id, int code, HWND control) {
    const int index = id - FirstControlId;
    if (control == nullptr || code != BN_CLICKED || index < 0 || index >= static_cast<int>(Form2ControlCount))
        return;
    const auto designId = static_cast<TForm2Control>(index);
    const bool checked = ::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    Operate(FModel, designId, checked);
    // The control toggled itself; whatever the model made of the click is what shows.
    ShowModelStates();
}

} // namespace quop
