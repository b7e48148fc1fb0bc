#include "settings/gtk/NativeWindow.h"

#include <gdk/gdkx.h>

namespace quop {

THandle NativeWindowOf(GtkWidget* window) {
    GdkWindow* native = gtk_widget_get_window(window);
    return native != nullptr && GDK_IS_X11_WINDOW(native) ? gdk_x11_window_get_xid(native) : NoWindow;
}

} // namespace quop
