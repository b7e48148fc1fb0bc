#pragma once
// The settings dialog's options and control panel as the simulation reads them: at the moment of
// use, never copied.

#include <cstdint>

namespace quop {

enum class TOption : std::uint8_t { cHang, cTop, cMegm, cHit, cNemegym, cNemsemmi };

// In the order the behaviour chooser consults them.
enum class TPanelButton : std::uint8_t { vStop, vMozg, vUgr, vBrek, vFord };

class TDialogControls {
public:
    virtual ~TDialogControls() = default;

    virtual bool Checked(TOption option) const = 0;
    virtual bool Down(TPanelButton button) const = 0;
    // The chooser releases a button it has acted on.
    virtual void Release(TPanelButton button) = 0;
    // Reads the settings file into the check boxes; run once, on the first tick.
    virtual void LoadSettings() = 0;
};

} // namespace quop
