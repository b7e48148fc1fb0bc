#include "desktop/win32/Form2Host.h"

namespace quop {

void TWin32Form2Host::HideDialog() {
    if (TSettingsView* view = FQuop.SettingsView()) view->Hide();
}

void TWin32Form2Host::ShowMessage(const std::string& text) {
    if (TSettingsView* view = FQuop.SettingsView()) view->ShowMessage(text);
}

void TWin32Form2Host::OpenAddress(const std::string& address) {
    TSettingsView* view = FQuop.SettingsView();
    FQuop.Desktop().ShellExecuteA(view != nullptr ? view->Handle() : NoWindow, address.c_str());
}

} // namespace quop
