#include "desktop/x11/EventLoop.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace quop {

namespace {

using TClock = std::chrono::steady_clock;
constexpr auto TickInterval = std::chrono::milliseconds(50);
constexpr int ViewDescriptors = 16;

sigset_t CloseSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

TEventLoop::TEventLoop(TXConnection& connection, TQuop& quop, const TSettingsModule* settings)
    : FX(connection), FQuop(quop), FSettings(settings) {
    const sigset_t set = CloseSignals();
    sigprocmask(SIG_BLOCK, &set, nullptr);
    FSignals = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (FSignals < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
}

TEventLoop::~TEventLoop() {
    if (FSignals >= 0) close(FSignals);
}

void TEventLoop::Run() {
    std::array<pollfd, 2 + ViewDescriptors> fds{};
    auto deadline = TClock::now() + TickInterval;
    while (!FQuop.Closed()) {
        // Events read from the socket while waiting for a reply are already queued.
        DrainEvents(false);
        if (FQuop.Closed()) break;
        auto now = TClock::now();
        if (now >= deadline) {
            FQuop.Timer1Timer();
            // A late tick is not made up for: the next one follows a full interval later.
            deadline += TickInterval;
            if (deadline <= now) deadline = now + TickInterval;
            continue;
        }
        FQuop.Paint();
        FX.Flush();

        fds[0] = {FX.FileDescriptor(), POLLIN, 0};
        fds[1] = {FSignals, POLLIN, 0};
        int count = 2;
        // To the nanosecond, so the wait never ends just short of the deadline.
        auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
        TSettingsView* view = FSettings ? FSettings->Loaded() : nullptr;
        int viewTimeoutMs = -1;
        if (view) count += view->Prepare(fds.data() + 2, ViewDescriptors, viewTimeoutMs);
        if (viewTimeoutMs >= 0)
            wait = std::min<std::chrono::nanoseconds>(wait, std::chrono::milliseconds(viewTimeoutMs));
        const timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                               static_cast<long>(wait.count() % 1'000'000'000)};
        if (ppoll(fds.data(), static_cast<nfds_t>(count), &timeout, nullptr) < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "ppoll");
        if (fds[1].revents) TakeSignals();
        if (fds[0].revents & (POLLERR | POLLHUP)) FX.ThrowIfBroken();
        if (fds[0].revents) DrainEvents(true);
        if (view) view->Dispatch(fds.data() + 2, count - 2);
    }
    FX.Flush();
}

void TEventLoop::DrainEvents(bool readSocket) {
    for (;;) {
        xcb_generic_event_t* event =
            readSocket ? xcb_poll_for_event(FX.Get()) : xcb_poll_for_queued_event(FX.Get());
        if (!event) break;
        readSocket = false; // one read is enough; the rest is in the queue
        try {
            FQuop.HandleEvent(*event);
        } catch (...) {
            std::free(event);
            throw;
        }
        std::free(event);
    }
    FQuop.FlushMotion();
    FX.ThrowIfBroken();
}

void TEventLoop::TakeSignals() {
    signalfd_siginfo info{};
    bool close = false;
    while (read(FSignals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) close = true;
    // The system's close request: the same as "Remove".
    if (close) FQuop.Close();
}

} // namespace quop
