#pragma once
// What the settings dialog's handlers do outside the dialog, on X.

#include "desktop/linux/SettingsModule.h"
#include "desktop/x11/Quop.h"
#include "settings/Form2.h"

namespace quop {

class TX11Form2Host final : public TForm2Host {
public:
    TX11Form2Host(TQuop& quop, const TSettingsModule& settings) : FQuop(quop), FSettings(settings) {}

    void SetCreatureStayOnTop(bool stayOnTop) override { FQuop.SetStayOnTop(stayOnTop); }
    void ShowCreatureWindow() override { FQuop.Show(); }
    void CloseCreatureWindow() override { FQuop.Close(); }
    void HideDialog() override;
    void OpenAddress(const std::string& address) override { FQuop.Opener().Open(address); }
    void ShowMessage(const std::string& text) override;

private:
    TQuop& FQuop;
    const TSettingsModule& FSettings;
};

} // namespace quop
