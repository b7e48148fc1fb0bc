#pragma once
// What the settings dialog's handlers do outside the dialog, on X.

#include "desktop/linux/Form2Host.h"
#include "desktop/x11/Quop.h"

namespace quop {

using TX11Form2Host = TLinuxForm2Host<TQuop>;

} // namespace quop
