#pragma once
// A stand-in for the GNOME Shell extension on a private session bus of the test's own: it answers
// the extension's interface from a list the test sets, counts the lists asked for, records the
// placements, and owns or gives up its names when told. It runs on a thread of its own, as the
// frog's calls wait for their answers.

#include "desktop/wayland/ShellBus.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace quop {

// A dbus-daemon of the test's own, its address in DBUS_SESSION_BUS_ADDRESS while it runs.
class TPrivateBus {
public:
    TPrivateBus();
    ~TPrivateBus();
    TPrivateBus(const TPrivateBus&) = delete;
    TPrivateBus& operator=(const TPrivateBus&) = delete;
    const std::string& Address() const { return FAddress; }

private:
    pid_t FDaemon = -1;
    std::string FAddress;
};

struct TPlacement {
    int X = 0;
    int Y = 0;
    bool Above = false;
    pid_t Caller = 0; // as the bus daemon knows the sender
};

class TFakeShell {
public:
    explicit TFakeShell(const std::string& busAddress, TShellAddress address = BuiltShellAddress());
    ~TFakeShell();
    TFakeShell(const TFakeShell&) = delete;
    TFakeShell& operator=(const TFakeShell&) = delete;

    // Each waits until the fake's thread has done it.
    void Own(const std::string& name);
    void Release(const std::string& name);
    void EmitWindowsChanged();

    void SetWindows(std::vector<TShellWindow> windows);
    void SetVersion(std::uint32_t version) { FVersion = version; }
    // Negative: DoubleClickTime answers an error.
    void SetDoubleClickTime(int ms) { FDoubleClickMs = ms; }
    int ListsAsked() const { return FListsAsked; }
    std::vector<TPlacement> Placements() const;

    const TShellAddress& Address() const { return FAddress; }

private:
    void Do(std::function<void()> command);
    void Serve();
    static int GetWindows(sd_bus_message* call, void* data, sd_bus_error* error);
    static int PlaceFrog(sd_bus_message* call, void* data, sd_bus_error* error);
    static int DoubleClickTime(sd_bus_message* call, void* data, sd_bus_error* error);
    static int Version(sd_bus* bus, const char* path, const char* interface, const char* property,
                       sd_bus_message* reply, void* data, sd_bus_error* error);

    TShellAddress FAddress;
    sd_bus* FBus = nullptr;
    sd_bus_slot* FObject = nullptr;
    std::atomic<std::uint32_t> FVersion{ShellInterfaceVersion};
    std::atomic<int> FDoubleClickMs{-1};
    std::atomic<int> FListsAsked{0};
    mutable std::mutex FMutex; // guards what follows
    std::vector<TShellWindow> FWindows;
    std::vector<TPlacement> FPlacements;
    std::vector<std::function<void()>> FCommands;
    bool FStop = false;
    std::thread FThread;
};

} // namespace quop
