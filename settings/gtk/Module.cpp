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
QuopCreateSettingsView2(quop::TForm2& model) {
    try {
        // The creature lives on X, and the program's locale stays as it is.
        gdk_set_allowed_backends("x11");
        gtk_disable_setlocale();
        if (!gtk_init_check(nullptr, nullptr)) return nullptr;
        XSetIOErrorHandler(&SayLostDisplay); // after GDK set its own
        return new quop::TGtkForm2(model);
    } catch (...) {
        return nullptr; // the program goes on without a dialog
    }
}

static_assert(std::is_same_v<decltype(&QuopCreateSettingsView2), quop::TCreateSettingsView>);
