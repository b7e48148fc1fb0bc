#include "desktop/wayland/ShellBus.h"

#include "core/Creature.h"
#include "desktop/wayland/SdBus.h"

#include <poll.h>
#include <unistd.h>

namespace quop {

namespace {

// A Shell that does not answer within this keeps the frog on the windows it knew.
constexpr std::uint64_t AnswerTimeoutUs = 500'000;
constexpr const char* BusName = "org.freedesktop.DBus";
constexpr const char* BusPath = "/org/freedesktop/DBus";
constexpr const char* ShellName = "org.gnome.Shell";

TShellBus& Self(void* data) {
    return *static_cast<TShellBus*>(data);
}

// Frees the error and the message at the end of a call's scope.
struct TCall {
    const TSdBus& Sd;
    sd_bus_error Error = SD_BUS_ERROR_NULL;
    sd_bus_message* Reply = nullptr;
    explicit TCall(const TSdBus& sd) : Sd(sd) {}
    ~TCall() {
        Sd.sd_bus_error_free(&Error);
        if (Reply) Sd.sd_bus_message_unref(Reply);
    }
    TCall(const TCall&) = delete;
    TCall& operator=(const TCall&) = delete;
};

} // namespace

TShellAddress BuiltShellAddress() {
    return {QUOP_SHELL_BUS_NAME, QUOP_SHELL_OBJECT_PATH, QUOP_SHELL_INTERFACE};
}

TShellBus::TShellBus(TShellAddress address) : FAddress(std::move(address)) {
    const TSdBus* sd = SdBus();
    if (!sd || sd->sd_bus_open_user(&FBus) < 0) {
        FBus = nullptr;
        return;
    }
    sd->sd_bus_set_method_call_timeout(FBus, AnswerTimeoutUs);
    // Listening first: a change between the first answer and the match would be missed.
    const std::string changed = "type='signal',sender='" + FAddress.Name + "',path='" + FAddress.Path +
                                "',interface='" + FAddress.Interface + "',member='WindowsChanged'";
    const std::string owner = std::string("type='signal',sender='") + BusName + "',path='" + BusPath +
                              "',interface='" + BusName + "',member='NameOwnerChanged',arg0='" +
                              FAddress.Name + "'";
    const auto onChanged = [](sd_bus_message*, void* data, sd_bus_error*) {
        Self(data).WindowsChanged();
        return 0;
    };
    const auto onOwner = [](sd_bus_message* message, void* data, sd_bus_error*) {
        const char* name = nullptr;
        const char* before = nullptr;
        const char* after = nullptr;
        if (SdBus()->sd_bus_message_read(message, "sss", &name, &before, &after) >= 0)
            Self(data).OwnerChanged(after);
        return 0;
    };
    if (sd->sd_bus_add_match(FBus, &FSignalMatch, changed.c_str(), onChanged, this) < 0 ||
        sd->sd_bus_add_match(FBus, &FOwnerMatch, owner.c_str(), onOwner, this) < 0) {
        return; // no bus to speak of: NoBus
    }
    const std::optional<bool> owned = NameHasOwner(FAddress.Name.c_str());
    if (!owned) return;
    if (!*owned) {
        FState = NameHasOwner(ShellName).value_or(false) ? TShellState::NotEnabled : TShellState::NoShell;
        return;
    }
    FPresent = Ask();
    FState = FPresent ? TShellState::Ready : TShellState::OtherVersion;
}

TShellBus::~TShellBus() {
    const TSdBus* sd = SdBus();
    if (!sd) return;
    if (FSignalMatch) sd->sd_bus_slot_unref(FSignalMatch);
    if (FOwnerMatch) sd->sd_bus_slot_unref(FOwnerMatch);
    if (FBus) sd->sd_bus_flush_close_unref(FBus);
}

std::optional<bool> TShellBus::NameHasOwner(const char* name) {
    TCall call(*SdBus());
    int owned = 0;
    if (call.Sd.sd_bus_call_method(FBus, BusName, BusPath, BusName, "NameHasOwner", &call.Error, &call.Reply,
                                   "s", name) < 0 ||
        call.Sd.sd_bus_message_read(call.Reply, "b", &owned) < 0)
        return std::nullopt;
    return owned != 0;
}

// Whether the extension speaks this frog's version (noted in FVersion either way).
bool TShellBus::Ask() {
    TCall call(*SdBus());
    FVersion = 0;
    if (call.Sd.sd_bus_get_property_trivial(FBus, FAddress.Name.c_str(), FAddress.Path.c_str(),
                                            FAddress.Interface.c_str(), "Version", &call.Error, 'u',
                                            &FVersion) < 0)
        FVersion = 0;
    return FVersion == ShellInterfaceVersion;
}

void TShellBus::OwnerChanged(const char* owner) {
    FArrived = true;
    if (owner && *owner) {
        FReturned = true;
        return;
    }
    // Disabled (the screen locked, or by the user): the frog keeps what it knew.
    FPresent = false;
}

int TShellBus::Fd() const {
    return FBus ? SdBus()->sd_bus_get_fd(FBus) : -1;
}

short TShellBus::Events() const {
    const int events = FBus ? SdBus()->sd_bus_get_events(FBus) : 0;
    return static_cast<short>(events > 0 ? events : POLLIN);
}

bool TShellBus::Dispatch() {
    FArrived = false;
    if (!FBus) return false;
    const TSdBus& sd = *SdBus();
    for (;;) {
        int result = 0;
        while ((result = sd.sd_bus_process(FBus, nullptr)) > 0) {
        }
        if (result < 0) {
            // The session bus went away: nothing more comes; the frog keeps what it knew.
            if (FSignalMatch) FSignalMatch = sd.sd_bus_slot_unref(FSignalMatch);
            if (FOwnerMatch) FOwnerMatch = sd.sd_bus_slot_unref(FOwnerMatch);
            FBus = sd.sd_bus_flush_close_unref(FBus);
            FPresent = false;
            return true;
        }
        if (!FReturned) break;
        // Enabled again: asked anew, as a different extension may hold the name now.
        FReturned = false;
        FPresent = Ask();
        if (FPresent) FChanged = true;
    }
    return FArrived;
}

bool TShellBus::TakeChanged() {
    const bool changed = FChanged;
    FChanged = false;
    return changed;
}

std::optional<std::vector<TShellWindow>> TShellBus::GetWindows() {
    if (!FBus || !FPresent) return std::nullopt;
    TCall call(*SdBus());
    if (call.Sd.sd_bus_call_method(FBus, FAddress.Name.c_str(), FAddress.Path.c_str(),
                                   FAddress.Interface.c_str(), "GetWindows", &call.Error, &call.Reply,
                                   "") < 0 ||
        call.Sd.sd_bus_message_enter_container(call.Reply, 'a', "(tiiiisu)") < 0)
        return std::nullopt;
    std::vector<TShellWindow> windows;
    for (;;) {
        std::uint64_t id = 0;
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        const char* className = nullptr;
        std::uint32_t pid = 0;
        const int read = call.Sd.sd_bus_message_read(call.Reply, "(tiiiisu)", &id, &x, &y, &width, &height,
                                                     &className, &pid);
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        windows.push_back({id, {x, y, x + width, y + height}, className ? className : "", pid});
    }
    if (call.Sd.sd_bus_message_exit_container(call.Reply) < 0) return std::nullopt;
    const auto own = static_cast<std::uint32_t>(getpid());
    FOwnFrame.reset();
    for (const TShellWindow& window : windows)
        if (window.Pid == own && window.ClassName == CreatureClassName) FOwnFrame = window.Rect;
    ++FLists;
    return windows;
}

void TShellBus::PlaceFrog(int x, int y, bool above) {
    if (!FBus || !FPresent) return;
    const TSdBus& sd = *SdBus();
    sd_bus_message* message = nullptr;
    if (sd.sd_bus_message_new_method_call(FBus, &message, FAddress.Name.c_str(), FAddress.Path.c_str(),
                                          FAddress.Interface.c_str(), "PlaceFrog") < 0)
        return;
    // Up to 20 a second: none waits for an answer.
    if (sd.sd_bus_message_append(message, "iib", static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                 static_cast<int>(above)) >= 0 &&
        sd.sd_bus_message_set_expect_reply(message, 0) >= 0)
        sd.sd_bus_send(FBus, message, nullptr);
    sd.sd_bus_message_unref(message);
}

std::optional<int> TShellBus::DoubleClickTime() const {
    if (!FBus || !FPresent) return std::nullopt;
    TCall call(*SdBus());
    std::int32_t ms = 0;
    if (call.Sd.sd_bus_call_method(FBus, FAddress.Name.c_str(), FAddress.Path.c_str(),
                                   FAddress.Interface.c_str(), "DoubleClickTime", &call.Error, &call.Reply,
                                   "") < 0 ||
        call.Sd.sd_bus_message_read(call.Reply, "i", &ms) < 0)
        return std::nullopt;
    return ms;
}

} // namespace quop
