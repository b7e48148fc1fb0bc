#include "app/WaylandProgram.h"

#include "app/Backend.h"
#include "app/CommandLine.h"
#include "app/ProgramFiles.h"
#include "desktop/linux/Form2Host.h"
#include "desktop/linux/SettingsModule.h"
#include "desktop/wayland/PlasmaSource.h"
#include "desktop/wayland/SwaySource.h"
#include "desktop/wayland/WaylandLoop.h"
#include "desktop/wayland/WaylandQuop.h"
#include "settings/Form2.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <unistd.h>

namespace quop {

namespace {

using TWlForm2Host = TLinuxForm2Host<TWlQuop>;

// KWin's window management where it is granted, else sway's IPC where sway runs; else none.
std::unique_ptr<TWindowSource> WindowSourceOf(TWaylandConnection& connection, const TFrogRegistry* registry) {
    if (connection.OffersPlasmaWindows()) {
        const pid_t own = getpid();
        return std::make_unique<TPlasmaSource>(connection.BindPlasmaWindows(), [own, registry](pid_t pid) {
            return pid == own || (registry && registry->IsFrog(pid));
        });
    }
    return TSwaySource::Connect(std::getenv("SWAYSOCK"));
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

    std::unique_ptr<TWaylandConnection> connection;
    std::unique_ptr<TWindowSource> windows;
    std::unique_ptr<TFrogRegistry> registry;
    try {
        connection = std::make_unique<TWaylandConnection>();
        offer.LayerShell = connection->LayerShell() != nullptr;
        if (const auto directory = FrogRegistryDirectory(std::getenv("XDG_RUNTIME_DIR"), waylandDisplay))
            registry = std::make_unique<TFrogRegistry>(*directory, getpid());
        windows = WindowSourceOf(*connection, registry.get());
        offer.WindowSource = windows != nullptr;
    } catch (const std::exception& error) {
        if (request.Forced != TBackend::Wayland) return std::nullopt;
        std::fprintf(stderr, "quop: %s\n", error.what());
        return FailureStatus;
    }
    if (ChooseBackend(request.Forced, offer) != TBackend::Wayland) return std::nullopt;
    if (!offer.LayerShell) {
        std::fprintf(stderr, "quop: this Wayland compositor offers no layer shell; try QUOP_BACKEND=x11\n");
        return FailureStatus;
    }

    std::unique_ptr<TWlQuop> creature;
    std::unique_ptr<TSettingsModule> settings;
    std::unique_ptr<TWlForm2Host> host;
    std::unique_ptr<TForm2> form2;
    try {
        // sway 1.7 repaints the place a moved layer surface left shifted by its output's position.
        const bool onSway = dynamic_cast<const TSwaySource*>(windows.get()) != nullptr;
        creature = std::make_unique<TWlQuop>(*connection, std::move(windows), std::move(registry),
                                             DataDirectories(programDirectory));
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
