#pragma once
// The seam for the settings dialog's native view on Linux. The view lives in its own module,
// loaded the first time the dialog is asked for, so a creature whose dialog was never opened
// carries no toolkit. Until such a module exists, a press of another button only sets DragMode 2.
// Platform-neutral: a view module includes this and the dialog's model, nothing of the backend.

#include "core/Geometry.h"

#include <poll.h>
#include <string>

namespace quop {

class TForm2;

class TSettingsView {
public:
    virtual ~TSettingsView() = default;
    // Shows the dialog without waiting for it and brings it to the front (only the latter when it
    // is already shown).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The dialog's window, owner of what it opens; NoWindow before it is made.
    virtual THandle Handle() = 0;
    // A message box over the dialog, titled with the program's name; it does not wait for the
    // user, so the creature lives on while it is shown.
    virtual void ShowMessage(const std::string& text) = 0;

    // The program has one loop. Before it waits, the view names the descriptors it needs watched
    // (at most `capacity`, written to `fds`; returns how many) and may shorten the wait
    // (`timeoutMs`, -1 for none). After the wait it handles whatever is due, without blocking.
    // GLib's g_main_context_prepare/query and check/dispatch fit this.
    virtual int Prepare(pollfd* fds, int capacity, int& timeoutMs) = 0;
    virtual void Dispatch(const pollfd* fds, int count) = 0;
};

// Where the creature lives, so the view opens on the same display: X11 or Wayland.
enum class TSettingsDisplay { X11, Wayland };

// The module's one entry point, looked up by this name: makes the view of the given model.
// Returns null when the toolkit cannot start (no display, say); the program then goes on without.
using TCreateSettingsView = TSettingsView* (*)(TForm2& model, TSettingsDisplay display);
// The number changes with the interface, so a module of another build is never used.
inline constexpr char CreateSettingsViewSymbol[] = "QuopCreateSettingsView3";

// What the program says when its display goes away, followed by the display's name; the module
// says the same should its toolkit's connection find it first.
inline constexpr char LostDisplayText[] = "lost the connection to the display ";

// The module's file name, looked for beside the executable and in the program's private library
// directory.
inline constexpr char SettingsViewModule[] = "libquop_settings_view.so";

// Gives the settings view when it is first asked for; the program plugs in the loader.
class TSettingsViewSource {
public:
    virtual ~TSettingsViewSource() = default;
    virtual TSettingsView* View() = 0;
};

} // namespace quop
