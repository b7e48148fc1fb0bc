#pragma once
// What the settings dialog's handlers do outside the dialog, on Windows.

#include "desktop/win32/Quop.h"
#include "settings/Form2.h"

namespace quop {

class TWin32Form2Host final : public TForm2Host {
public:
    explicit TWin32Form2Host(TQuop& quop) : FQuop(quop) {}

    void SetCreatureStayOnTop(bool stayOnTop) override { FQuop.SetStayOnTop(stayOnTop); }
    // Visible afterwards, and still without the focus.
    void ShowCreatureWindow() override { FQuop.Show(); }
    void CloseCreatureWindow() override { FQuop.Close(); }
    void HideDialog() override;
    void OpenAddress(const std::string& address) override;
    void ShowMessage(const std::string& text) override;

private:
    TQuop& FQuop;
};

} // namespace quop
