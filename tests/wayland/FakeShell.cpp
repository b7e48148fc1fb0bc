#include "FakeShell.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace quop {

TPrivateBus::TPrivateBus() {
    int address[2];
    if (pipe(address) != 0) throw std::runtime_error("pipe");
    FDaemon = fork();
    if (FDaemon == 0) {
        close(address[0]);
        const std::string printTo = "--print-address=" + std::to_string(address[1]);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", printTo.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(address[1]);
    char c = 0;
    while (read(address[0], &c, 1) == 1 && c != '\n') FAddress += c;
    close(address[0]);
    if (FAddress.empty()) throw std::runtime_error("dbus-daemon gave no address");
    setenv("DBUS_SESSION_BUS_ADDRESS", FAddress.c_str(), 1);
}

TPrivateBus::~TPrivateBus() {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (FDaemon <= 0) return;
    kill(FDaemon, SIGTERM);
    waitpid(FDaemon, nullptr, 0);
}

namespace {

TFakeShell& Fake(void* data) {
    return *static_cast<TFakeShell*>(data);
}

} // namespace

TFakeShell::TFakeShell(const std::string& busAddress, TShellAddress address) : FAddress(std::move(address)) {
    if (sd_bus_new(&FBus) < 0 || sd_bus_set_address(FBus, busAddress.c_str()) < 0 ||
        sd_bus_set_bus_client(FBus, 1) < 0 || sd_bus_start(FBus) < 0)
        throw std::runtime_error("the fake Shell could not connect");
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_PROPERTY("Version", "u", &TFakeShell::Version, 0, 0),
        SD_BUS_METHOD("GetWindows", "", "a(tiiiisu)", &TFakeShell::GetWindows, 0),
        SD_BUS_METHOD("PlaceFrog", "iib", "", &TFakeShell::PlaceFrog, 0),
        SD_BUS_METHOD("DoubleClickTime", "", "i", &TFakeShell::DoubleClickTime, 0),
        SD_BUS_SIGNAL("WindowsChanged", "", 0),
        SD_BUS_VTABLE_END,
    };
    if (sd_bus_add_object_vtable(FBus, &FObject, FAddress.Path.c_str(), FAddress.Interface.c_str(), vtable,
                                 this) < 0)
        throw std::runtime_error("the fake Shell could not export its object");
    FThread = std::thread([this] { Serve(); });
}

TFakeShell::~TFakeShell() {
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FThread.join();
    sd_bus_slot_unref(FObject);
    sd_bus_flush_close_unref(FBus);
}

void TFakeShell::Serve() {
    for (;;) {
        while (sd_bus_process(FBus, nullptr) > 0) {
        }
        std::vector<std::function<void()>> commands;
        {
            const std::lock_guard lock(FMutex);
            if (FStop) return;
            commands.swap(FCommands);
        }
        for (auto& command : commands) command();
        sd_bus_flush(FBus);
        sd_bus_wait(FBus, 5'000);
    }
}

void TFakeShell::Do(std::function<void()> command) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    {
        const std::lock_guard lock(FMutex);
        FCommands.push_back([command = std::move(command), done] {
            command();
            done->set_value();
        });
    }
    finished.wait();
}

void TFakeShell::Own(const std::string& name) {
    Do([this, name] {
        if (sd_bus_request_name(FBus, name.c_str(), 0) < 0) std::abort();
    });
}

void TFakeShell::Release(const std::string& name) {
    Do([this, name] { sd_bus_release_name(FBus, name.c_str()); });
}

void TFakeShell::EmitWindowsChanged() {
    Do([this] {
        sd_bus_emit_signal(FBus, FAddress.Path.c_str(), FAddress.Interface.c_str(), "WindowsChanged", "");
    });
}

void TFakeShell::SetWindows(std::vector<TShellWindow> windows) {
    const std::lock_guard lock(FMutex);
    FWindows = std::move(windows);
}

std::vector<TPlacement> TFakeShell::Placements() const {
    const std::lock_guard lock(FMutex);
    return FPlacements;
}

int TFakeShell::GetWindows(sd_bus_message* call, void* data, sd_bus_error*) {
    TFakeShell& fake = Fake(data);
    ++fake.FListsAsked;
    sd_bus_message* reply = nullptr;
    sd_bus_message_new_method_return(call, &reply);
    sd_bus_message_open_container(reply, 'a', "(tiiiisu)");
    {
        const std::lock_guard lock(fake.FMutex);
        for (const TShellWindow& w : fake.FWindows)
            sd_bus_message_append(reply, "(tiiiisu)", w.Id, w.Rect.Left, w.Rect.Top,
                                  w.Rect.Right - w.Rect.Left, w.Rect.Bottom - w.Rect.Top, w.ClassName.c_str(),
                                  w.Pid);
    }
    sd_bus_message_close_container(reply);
    const int sent = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return sent;
}

int TFakeShell::PlaceFrog(sd_bus_message* call, void* data, sd_bus_error*) {
    TFakeShell& fake = Fake(data);
    TPlacement placement;
    int above = 0;
    sd_bus_message_read(call, "iib", &placement.X, &placement.Y, &above);
    placement.Above = above != 0;
    sd_bus_creds* creds = nullptr;
    if (sd_bus_query_sender_creds(call, SD_BUS_CREDS_PID, &creds) >= 0) {
        sd_bus_creds_get_pid(creds, &placement.Caller);
        sd_bus_creds_unref(creds);
    }
    {
        const std::lock_guard lock(fake.FMutex);
        fake.FPlacements.push_back(placement);
    }
    return sd_bus_reply_method_return(call, "");
}

int TFakeShell::DoubleClickTime(sd_bus_message* call, void* data, sd_bus_error*) {
    const int ms = Fake(data).FDoubleClickMs;
    if (ms < 0) return sd_bus_reply_method_errorf(call, "org.freedesktop.DBus.Error.Failed", "no setting");
    return sd_bus_reply_method_return(call, "i", ms);
}

int TFakeShell::Version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* data,
                        sd_bus_error*) {
    return sd_bus_message_append(reply, "u", Fake(data).FVersion.load());
}

} // namespace quop
