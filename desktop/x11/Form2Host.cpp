#include "desktop/x11/Form2Host.h"

namespace quop {

void TX11Form2Host::HideDialog() {
    // A dialog never shown has nothing to hide, and loading the toolkit for it would be waste.
    if (TSettingsView* view = FSettings.Loaded()) view->Hide();
}

} // namespace quop
