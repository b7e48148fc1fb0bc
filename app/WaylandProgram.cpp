#include "app/WaylandProgram.h"

#include "app/Backend.h"
#include "app/CommandLine.h"
#include "app/ProgramFiles.h"
#include "desktop/linux/Form2Host.h"
#include "desktop/linux/SettingsModule.h"
#include "desktop/wayland/PlasmaSource.h"
#include "desktop/wayland/ShellPlacement.h"
#include "desktop/wayland/ShellSource.h"
#include "desktop/wayland/SwaySource.h"
#include "desktop/wayland/WaylandLoop.h"
#include "desktop/wayland/WaylandQuop.h"
#include "settings/Form2.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <unistd.h>

namespace quop {

namespace {

using TWlForm2Host = TLinuxForm2Host<TWlQuop>;

// Windows of this process and of the creatures the registry lists are no windows to stand on.
std::function<bool(pid_t)> SkipCreatures(const TFrogRegistry* registry) {
    return
        [own = getpid(), registry](pid_t pid) { return pid == own || (registry && registry->IsFrog(pid)); };
}

// KWin's window management where it is granted, else sway's IPC where sway runs; else none.
std::unique_ptr<TWindowSource> WindowSourceOf(TWaylandConnection& connection, const TFrogRegistry* registry) {
    if (connection.OffersPlasmaWindows())
        return std::make_unique<TPlasmaSource>(connection.BindPlasmaWindows(), SkipCreatures(registry));
    return TSwaySource::Connect(std::getenv("SWAYSOCK"));
}

// Without a layer shell: GNOME Shell's extension, when it is enabled and speaks this frog's
// version. Otherwise nothing, and what to tell a GNOME user about it.
std::unique_ptr<TShellBus> ShellExtension(bool waylandForced, std::string& note) {
    auto shell = std::make_unique<TShellBus>();
    switch (shell->State()) {
    case TShellState::Ready:
        return shell;
    case TShellState::NotEnabled:
        note = ShellExtensionNotEnabled(QUOP_GNOME_EXTENSION_UUID, waylandForced);
        break;
    case TShellState::OtherVersion:
        note = ShellExtensionOtherVersion(QUOP_GNOME_EXTENSION_UUID, shell->Version(), ShellInterfaceVersion,
                                          waylandForced);
        break;
    case TShellState::NoBus:
    case TShellState::NoShell:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<int> RunIfWayland(const std::filesystem::path& programDirectory,
                                const std::string& settingsFile) {
    const TBackendRequest request = ParseBackendVariable(std::getenv("QUOP_BACKEND"));
    if (!request.Error.empty()) {
        std::fprintf(stderr, "%s\n", request.Error.c_str());
        return FailureStatus;
    }
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const char* xDisplay = std::getenv("DISPLAY");
    TSessionOffer offer{.WaylandDisplay = waylandDisplay && *waylandDisplay,
                        .XDisplay = xDisplay && *xDisplay};
    if (request.Forced == TBackend::X11 || (!request.Forced && !offer.WaylandDisplay)) return std::nullopt;

    const bool waylandForced = request.Forced == TBackend::Wayland;
    std::unique_ptr<TWaylandConnection> connection;
    std::unique_ptr<TShellBus> shell;
    std::unique_ptr<TWindowSource> windows;
    std::unique_ptr<TFrogRegistry> registry;
    std::string shellNote;
    try {
        connection = std::make_unique<TWaylandConnection>();
        offer.LayerShell = connection->LayerShell() != nullptr;
        if (const auto directory = FrogRegistryDirectory(std::getenv("XDG_RUNTIME_DIR"), waylandDisplay))
            registry = std::make_unique<TFrogRegistry>(*directory, getpid());
        if (!offer.LayerShell && connection->WmBase()) shell = ShellExtension(waylandForced, shellNote);
        offer.ShellExtension = shell != nullptr;
        windows = shell ? std::make_unique<TShellSource>(*shell, SkipCreatures(registry.get()))
                        : WindowSourceOf(*connection, registry.get());
        offer.WindowSource = windows != nullptr;
    } catch (const std::exception& error) {
        if (!waylandForced) return std::nullopt;
        std::fprintf(stderr, "quop: %s\n", error.what());
        return FailureStatus;
    }
    // Said once, whichever backend runs.
    if (!shellNote.empty()) std::fprintf(stderr, "%s\n", shellNote.c_str());
    if (ChooseBackend(request.Forced, offer) != TBackend::Wayland) return std::nullopt;
    if (!offer.LayerShell && !offer.ShellExtension) {
        if (shellNote.empty())
            std::fprintf(stderr,
                         "quop: this Wayland compositor offers no layer shell; try QUOP_BACKEND=x11\n");
        return FailureStatus;
    }

    std::unique_ptr<TWlQuop> creature;
    std::unique_ptr<TSettingsModule> settings;
    std::unique_ptr<TWlForm2Host> host;
    std::unique_ptr<TForm2> form2;
    try {
        // sway 1.7 repaints the place a moved layer surface left shifted by its output's position.
        const bool onSway = dynamic_cast<const TSwaySource*>(windows.get()) != nullptr;
        creature = std::make_unique<TWlQuop>(
            *connection, std::move(windows), std::move(registry), DataDirectories(programDirectory),
            shell ? std::make_unique<TShellPlacement>(*connection, *shell) : nullptr);
        creature->SetClearsOldPlace(onSway);
        settings =
            std::make_unique<TSettingsModule>(ModuleDirectories(programDirectory), TSettingsDisplay::Wayland);
        host = std::make_unique<TWlForm2Host>(*creature, *settings);
        form2 = std::make_unique<TForm2>(*host, settingsFile, TSettingsFolder::MadeOnSave);
        settings->SetModel(*form2);
        creature->AttachControls(*form2);
        creature->AttachSettingsViews(*settings);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quop: %s\n", error.what());
        return FailureStatus;
    }
    std::fprintf(stderr, "quop: Wayland backend; windows from %s\n",
                 creature->Desktop().SourceName().c_str());
    try {
        TWaylandLoop loop(*connection, *creature, settings.get());
        loop.Run();
    } catch (...) {
        return FailureStatus; // the exception policy: no message, nothing saved
    }
    return 0;
}

} // namespace quop
