#pragma once
// The frog's side of the GNOME Shell extension's interface on the session bus: where the windows
// are (a list asked for after the extension signals a change), the frog's own window placed by
// the extension, and the desktop's double-click time. The extension holds its bus name only while
// it is enabled: GNOME disables extensions while the screen is locked, so the name may go and come
// back while the frog runs.

#include "core/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sd_bus;
struct sd_bus_slot;
struct sd_bus_message;

namespace quop {

// The names the extension answers on.
struct TShellAddress {
    std::string Name;
    std::string Path;
    std::string Interface;
};
// This build's, from its identity.
TShellAddress BuiltShellAddress();

// The interface's major version this frog speaks.
inline constexpr std::uint32_t ShellInterfaceVersion = 1;

struct TShellWindow {
    std::uint64_t Id = 0;
    TRect Rect; // the frame as it shows, in the layout's logical pixels
    std::string ClassName;
    std::uint32_t Pid = 0; // 0: unknown
    friend bool operator==(const TShellWindow&, const TShellWindow&) = default;
};

enum class TShellState {
    NoBus,        // no session bus to talk on (or no sd-bus)
    NoShell,      // GNOME Shell does not run on this bus
    NotEnabled,   // GNOME Shell runs, the extension is not enabled
    OtherVersion, // the extension speaks another version of the interface
    Ready,
};

class TShellBus {
public:
    // Connects to the session bus and asks whether the extension is there; never throws.
    explicit TShellBus(TShellAddress address = BuiltShellAddress());
    ~TShellBus();
    TShellBus(const TShellBus&) = delete;
    TShellBus& operator=(const TShellBus&) = delete;

    // As found at the start; Ready stays even while the extension is away.
    TShellState State() const { return FState; }
    // The version the extension answered (its other one, for OtherVersion).
    std::uint32_t Version() const { return FVersion; }
    // Whether the extension holds its name now.
    bool Present() const { return FPresent; }

    // The connection's descriptor and what to wait for on it; -1 without one.
    int Fd() const;
    short Events() const;
    // Handles every message that arrived, without waiting. Whether one of them said the windows
    // changed (or the extension came or went).
    bool Dispatch();
    // Whether the windows changed since the last TakeChanged (at first: yes), and taking that.
    bool Changed() const { return FChanged; }
    bool TakeChanged();

    // Every window the extension lists, bottom to top; nothing when it did not answer in time.
    std::optional<std::vector<TShellWindow>> GetWindows();
    // Where the last list showed this process's frog window, and how many lists came so far.
    std::optional<TRect> OwnFrame() const { return FOwnFrame; }
    std::uint64_t Lists() const { return FLists; }
    // Asks the extension to put this process's frog window's top-left at (x, y); no answer awaited.
    void PlaceFrog(int x, int y, bool above);
    // The desktop's double-click time in ms; nothing when the extension does not say.
    std::optional<int> DoubleClickTime() const;

    // Message callbacks; not for callers.
    void WindowsChanged() { FChanged = FArrived = true; }
    void OwnerChanged(const char* owner);

private:
    bool Ask();
    std::optional<bool> NameHasOwner(const char* name);

    TShellAddress FAddress;
    sd_bus* FBus = nullptr;
    sd_bus_slot* FSignalMatch = nullptr;
    sd_bus_slot* FOwnerMatch = nullptr;
    TShellState FState = TShellState::NoBus;
    std::uint32_t FVersion = 0;
    bool FPresent = false;
    bool FChanged = true;
    bool FArrived = false;  // in this Dispatch
    bool FReturned = false; // the name came back: its version is asked again
    std::optional<TRect> FOwnFrame;
    std::uint64_t FLists = 0;
};

} // namespace quop
