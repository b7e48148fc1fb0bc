// `quop --stop`: one call sends every frog of this user on the display away, each ending as by a
// double-click (status 0), and leaves alone windows that only look like frogs: another user's,
// and another machine's.

#include "desktop/x11/OwnFrogs.h"
#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

constexpr int FrogCount = 30;

// A process of another user, whose id a decoy window names; ended with the case.
class TOtherUsersProcess {
public:
    TOtherUsersProcess() {
        if (getuid() != 0) {
            FPid = 1; // init belongs to root, who is someone else here
            return;
        }
        FPid = fork();
        if (FPid == 0) {
            constexpr uid_t nobody = 65534;
            if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(1);
            pause();
            _exit(0);
        }
        FOwn = true;
    }
    ~TOtherUsersProcess() {
        if (!FOwn || FPid <= 0) return;
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }
    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
    bool FOwn = false;
};

// A window of the driver's that claims to be a frog of that process on that machine.
xcb_window_t MakeDecoy(TE2eDesktop& desktop, pid_t pid, const std::string& machine) {
    xcb_connection_t* c = desktop.Connection();
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = {1}; // override-redirect, as a frog's
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, desktop.Root(), 10, 10, 32, 32, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
    static constexpr char wmClass[] = "quop\0TQuop";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass,
                        wmClass);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(machine.size()), machine.data());
    const auto id = static_cast<std::uint32_t>(pid);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, desktop.Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                        &id);
    const xcb_atom_t protocols = desktop.Atom("WM_DELETE_WINDOW");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, desktop.Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                        &protocols);
    xcb_map_window(c, w);
    xcb_flush(c);
    return w;
}

// The windows of the driver's that were sent a close request so far.
std::string CloseRequestsTo(TE2eDesktop& desktop) {
    std::string asked;
    while (xcb_generic_event_t* event = xcb_poll_for_event(desktop.Connection())) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
            asked += " " + std::to_string(reinterpret_cast<xcb_client_message_event_t*>(event)->window);
        std::free(event);
    }
    return asked;
}

} // namespace

void CaseStopEndsEveryFrog(const TCaseContext& context) {
    TE2eDesktop desktop;
    const TOtherUsersProcess other;
    const auto othersOwn = [&] { return ProcessOwner(other.Pid()).value_or(getuid()) != getuid(); };
    WaitFor(5s, othersOwn); // a child of the driver's becomes another user's
    Check(othersOwn(), "the decoy's process " + std::to_string(other.Pid()) + " belongs to another user");
    const xcb_window_t othersFrog = MakeDecoy(desktop, other.Pid(), ThisMachine());
    const xcb_window_t elsewhere = MakeDecoy(desktop, getpid(), "elsewhere.invalid");

    std::vector<std::unique_ptr<TCreatureProcess>> frogs;
    for (int i = 0; i < FrogCount; ++i)
        frogs.push_back(std::make_unique<TCreatureProcess>(context.Program, context.Folder));
    int shown = 0;
    WaitFor(60s, [&] {
        shown = 0;
        for (const auto& frog : frogs) shown += desktop.CreatureOf(frog->Pid()).has_value();
        return shown == FrogCount;
    });
    if (!Check(shown == FrogCount, std::to_string(shown) + " of " + std::to_string(FrogCount) +
                                       " frogs showed a window within the time"))
        return;

    const int status = Run({context.Program.string(), "--stop"}, 30s);
    Check(status == 0, "quop --stop ended with status " + std::to_string(status) + ", not 0");
    int ended = 0;
    std::string others;
    for (const auto& frog : frogs) {
        const auto exit = frog->WaitExit(10s);
        if (exit == 0) {
            ++ended;
        } else {
            others += " " + std::to_string(frog->Pid()) + " " + frog->State() + ";";
        }
    }
    Check(ended == FrogCount, std::to_string(ended) + " of " + std::to_string(FrogCount) +
                                  " frogs ended with status 0; the others:" + others);
    Check(desktop.Creatures().size() == 2,
          "frog windows left: " + std::to_string(desktop.Creatures().size()) + " (the two decoys should be)");
    const std::string asked = CloseRequestsTo(desktop);
    Check(asked.empty(), "windows that are not this user's frogs on this machine (another user's " +
                             std::to_string(othersFrog) + ", another machine's " + std::to_string(elsewhere) +
                             ") were asked to close:" + asked);

    // With no frog of this user left it has nothing to do, and says nothing.
    const auto quiet = context.Folder / "stop.stderr";
    const std::string command = context.Program.string() + " --stop 2>" + quiet.string();
    const int again = Run({"sh", "-c", command}, 30s);
    Check(again == 0, "a second quop --stop ended with status " + std::to_string(again) + ", not 0");
    Check(std::filesystem::file_size(quiet) == 0, "a second quop --stop said something");
}

} // namespace quop::e2e
