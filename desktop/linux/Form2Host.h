#pragma once
// What the settings dialog's handlers do outside the dialog, for either Linux backend's creature.

#include "desktop/linux/SettingsModule.h"
#include "settings/Form2.h"

#include <cstdio>
#include <string>

namespace quop {

template <class TCreatureOfBackend> class TLinuxForm2Host final : public TForm2Host {
public:
    TLinuxForm2Host(TCreatureOfBackend& quop, const TSettingsModule& settings)
        : FQuop(quop), FSettings(settings) {}

    void SetCreatureStayOnTop(bool stayOnTop) override { FQuop.SetStayOnTop(stayOnTop); }
    void ShowCreatureWindow() override { FQuop.Show(); }
    void CloseCreatureWindow() override { FQuop.Close(); }
    void HideDialog() override {
        // A dialog never shown has nothing to hide, and loading the toolkit for it would be waste.
        if (TSettingsView* view = FSettings.Loaded()) view->Hide();
    }
    void OpenAddress(const std::string& address) override { FQuop.Opener().Open(address); }
    void ShowMessage(const std::string& text) override {
        if (TSettingsView* view = FSettings.Loaded()) {
            view->ShowMessage(text);
            return;
        }
        // Without a dialog on the screen the message still reaches the user, as one line.
        std::fprintf(stderr, "quop: %s\n", text.c_str());
    }

private:
    TCreatureOfBackend& FQuop;
    const TSettingsModule& FSettings;
};

} // namespace quop
