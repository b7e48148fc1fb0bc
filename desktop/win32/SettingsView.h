#pragma once
// The seam for the settings dialog's native view: the program plugs one in once it exists. Until
// then a press of another button only sets DragMode 2.

#include "core/Geometry.h"

#include <string>

namespace quop {

class TSettingsView {
public:
    virtual ~TSettingsView() = default;
    // Shows the dialog without waiting for it and brings it to the front (only the latter when it
    // is already shown).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The dialog's window, owner of what it opens; NoWindow before it is made.
    virtual THandle Handle() = 0;
    // A message box owned by the dialog, titled with the program's name; returns once it is closed.
    virtual void ShowMessage(const std::string& text) = 0;
};

} // namespace quop
