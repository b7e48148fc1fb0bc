// The module's one entry point: the program loads this file when the dialog is first asked for.

#include "settings/gtk/Form2Dialog.h"

#include <cstdio>
#include <gdk/gdkx.h>
#include <type_traits>
#include <unistd.h>

namespace {

// GDK's own handler ends the program silently when the display goes while the dialog's toolkit is
// loaded; the program says what it says when its own connection finds it first.
int SayLostDisplay(Display* display) {
    std::fprintf(stderr, "quop: %s%s\n", quop::LostDisplayText, DisplayString(display));
    std::fflush(stderr);
    _exit(1);
}

} // namespace

extern "C" __attribute__((visibility("default"))) quop::TSettingsView*
QuopCreateSettingsView3(quop::TForm2& model, quop::TSettingsDisplay display) {
    try {
        // On the creature's display (no XWayland needed under Wayland), and the program's locale
        // stays as it is.
        const bool wayland = display == quop::TSettingsDisplay::Wayland;
        gdk_set_allowed_backends(wayland ? "wayland" : "x11");
        // Named as the program's desktop entry is: the compositor's window list shows it so.
        if (wayland && g_get_prgname() == nullptr) g_set_prgname("quop");
        gtk_disable_setlocale();
        if (!gtk_init_check(nullptr, nullptr)) return nullptr;
        if (!wayland) XSetIOErrorHandler(&SayLostDisplay); // after GDK set its own
        return new quop::TGtkForm2(model);
    } catch (...) {
        return nullptr; // the program goes on without a dialog
    }
}

static_assert(std::is_same_v<decltype(&QuopCreateSettingsView3), quop::TCreateSettingsView>);
