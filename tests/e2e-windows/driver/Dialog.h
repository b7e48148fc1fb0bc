#pragma once
// The settings dialog as a user and assistive technology meet it: opened by a right-click on the
// creature, its standard controls found by caption, read with BM_GETCHECK and clicked with the
// pointer.

#include "Creatures.h"
#include "Harness.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <windows.h>

namespace e2e {

// A folder of the driver's own with quop.exe and its data, so a settings file there touches no
// other case; any quop.cfg from before is gone.
std::string FreshSettingsFolder(const TWorld& world);

// The bytes of folder\quop.cfg; empty when there is none.
std::string ReadSettings(const std::string& folder);
void WriteSettings(const std::string& folder, const std::string& bytes);

class TSettingsDialog {
public:
    explicit TSettingsDialog(const TCreatureProcess& quop) : FQuop(quop) {}

    // Right-clicks the creature and waits for the dialog to be shown; false when it is not.
    bool Open(HWND creature);
    HWND Handle() const { return FDialog; }
    bool Visible() const { return FDialog != nullptr && ::IsWindowVisible(FDialog); }

    // The dialog's button with this caption; null when there is none.
    HWND Control(const char* caption) const;
    // Ticked or down; false for a missing control.
    bool Checked(const char* caption) const;
    // A left click in the middle of the control, once nothing (a passing creature) covers it; a
    // check box or latching button is then waited for until it shows the other state. A missing
    // or covered control, or one that does not change, is a failure of the case.
    void Click(const char* caption, TCheck& check) const;
    // Clicks a button by BM_CLICK and tells whether each of the looked-at buttons is ticked or down
    // right after, before the program's thread does anything else: the creature takes a latched
    // control-panel button at its next tick, which may come before any other look. The click and
    // the looks are sent while the program's thread is held still, so that it handles them one
    // after another, sent messages before its timer. False for a missing control.
    std::vector<bool> ClickAndLook(const char* caption, std::initializer_list<const char*> looks) const;

private:
    const TCreatureProcess& FQuop;
    HWND FDialog = nullptr;
};

// Right-button press and release at the point.
void RightClick(POINT p);
// A key pressed and released, to whichever window has the focus.
void PressKey(WORD key);

} // namespace e2e
