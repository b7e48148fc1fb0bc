#pragma once
// The program's taskbar entry "Quop" while the settings dialog is shown. The creature is a tool
// window without one; the dialog is owned by this invisible window, as a form is owned by its
// application window, so the entry carries the program's name rather than the dialog's caption.

#include <windows.h>

namespace quop {

class TTaskbarEntry {
public:
    // Throws std::runtime_error when the window cannot be made.
    explicit TTaskbarEntry(HINSTANCE instance);
    ~TTaskbarEntry();
    TTaskbarEntry(const TTaskbarEntry&) = delete;
    TTaskbarEntry& operator=(const TTaskbarEntry&) = delete;

    HWND Handle() const { return FWindow; }
    // Activating the entry activates this window (a click on the entry, Alt+Tab).
    void ActivatesInstead(HWND dialog) { FDialog = dialog; }
    void Show();
    void Hide();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND FWindow = nullptr;
    HWND FDialog = nullptr;
};

} // namespace quop
