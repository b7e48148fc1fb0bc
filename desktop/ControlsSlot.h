#pragma once
// The settings dialog's options and panel, reached once the dialog's model exists (every backend): the
// creature window is made first, and nothing reads an option before the first tick.

#include "core/Controls.h"

#include <stdexcept>

namespace quop {

class TControlsSlot final : public TDialogControls {
public:
    void Attach(TDialogControls& controls) { FControls = &controls; }
    bool Checked(TOption option) const override { return Get().Checked(option); }
    bool Down(TPanelButton button) const override { return Get().Down(button); }
    void Release(TPanelButton button) override { Get().Release(button); }
    void LoadSettings() override { Get().LoadSettings(); }

private:
    TDialogControls& Get() const {
        if (FControls == nullptr) throw std::logic_error("The settings dialog does not exist yet");
        return *FControls;
    }
    TDialogControls* FControls = nullptr;
};

} // namespace quop
