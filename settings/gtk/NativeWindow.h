#pragma once
// The X window behind a GTK window, kept apart from the dialog's code: Xlib's headers define
// names (Button1, ...) that the dialog's design uses.

#include "core/Geometry.h"

#include <gtk/gtk.h>

namespace quop {

// NoWindow until the window is realised, or when GDK does not run on X.
THandle NativeWindowOf(GtkWidget* window);

} // namespace quop
