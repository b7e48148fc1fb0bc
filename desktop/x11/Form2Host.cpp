#include "desktop/x11/Form2Host.h"

#include <cstdio>

namespace quop {

void TX11Form2Host::HideDialog() {
    // A dialog never shown has nothing to hide, and loading the toolkit for it would be waste.
    if (TSettingsView* view = FSettings.Loaded()) view->Hide();
}

void TX11Form2Host::ShowMessage(const std::string& text) {
    if (TSettingsView* view = FSettings.Loaded()) {
        view->ShowMessage(text);
        return;
    }
    // Without a dialog on the screen the message still reaches the user, as one line.
    std::fprintf(stderr, "quop: %s\n", text.c_str());
}

} // namespace quop
