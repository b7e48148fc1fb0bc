#pragma once
// The settings dialog on Windows: a top-level window of standard controls, made at run time from
// the stored design, showing the model TForm2 and passing the user's clicks to it. Assistive
// technology reads and operates every control as it would in any dialog.

#include "desktop/win32/SettingsView.h"
#include "settings/Form2.h"
#include "settings/Form2Binding.h"
#include "settings/win32/TaskbarEntry.h"

#include <array>

#include <windows.h>

namespace quop {

class TForm2Window final : public TSettingsView {
public:
    // Makes the dialog hidden, its controls showing the model's states from now on. Throws
    // std::runtime_error when the window cannot be made.
    TForm2Window(HINSTANCE instance, TForm2& model);
    ~TForm2Window() override;
    TForm2Window(const TForm2Window&) = delete;
    TForm2Window& operator=(const TForm2Window&) = delete;

    // Centred on the screen the first time, where the user left it later; brought to the front.
    void Show() override;
    void Hide() override;
    THandle Handle() override;
    void ShowMessage(const std::string& text) override;

    // Tab, Shift+Tab, Space and the arrow keys in the dialog: true when the message was handled.
    bool PreTranslateMessage(MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    void OnCommand(int id, int code, HWND control);
    // Every check box and latching button as the model has it.
    void ShowModelStates();
    void PlaceInTheCentre();

    // Design pixels at this screen's resolution: the design is made for 96 dots per inch.
    int Scaled(int designPixels) const { return ::MulDiv(designPixels, FDpi, 96); }

    TForm2& FModel;
    int FDpi;
    TTaskbarEntry FTaskbarEntry;
    HWND FWindow = nullptr;
    HFONT FFont = nullptr; // null: the system's dialog font, not ours to delete
    std::array<HWND, Form2ControlCount> FControls{};
    bool FPlaced = false; // shown once: later showings keep the place
};

} // namespace quop
