#include "desktop/x11/EventLoop.h"

#include "desktop/linux/LoopParts.h"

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

constexpr int ViewDescriptors = 16;
// How far the loop looks for the next tick that changes something: two seconds of sitting still.
constexpr int LookAheadTicks = 40;

} // namespace

TEventLoop::TEventLoop(TXConnection& connection, TQuop& quop, const TSettingsModule* settings)
    : FX(connection), FQuop(quop), FSettings(settings) {
    FSignals = OpenCloseSignals();
}

TEventLoop::~TEventLoop() {
    if (FSignals >= 0) close(FSignals);
}

namespace {

enum : std::size_t { PointerFd, SignalFd, DesktopFd, ViewFds };

} // namespace

void TEventLoop::Run() {
    TCreatureTicks<TQuop> host(FQuop);
    TTickScheduler ticks(host, TickClockNow());
    std::array<pollfd, ViewFds + ViewDescriptors> fds{};
    int polled = 0; // descriptors the last wait reported on
    TSettingsView* view = nullptr;
    while (!FQuop.Closed()) {
        const TTickTime now = TickClockNow();
        // Whatever woke the loop came after the quiet ticks due by now.
        ticks.CatchUp(now);
        if (polled > 0) {
            if (fds[SignalFd].revents) TakeSignals();
            if (fds[PointerFd].revents & (POLLERR | POLLHUP)) FX.ThrowIfBroken();
            if (fds[DesktopFd].revents) {
                FQuop.SyncDesktop();
                ticks.Changed();
            }
            if (view) {
                view->Dispatch(fds.data() + ViewFds, polled - static_cast<int>(ViewFds));
                ticks.Changed(); // a click in the dialog changes what the ticks read
            }
        }
        // Events read from the socket while waiting for a reply are already queued.
        if (DrainEvents(polled > 0 && fds[PointerFd].revents)) ticks.Changed();
        polled = 0;
        if (FQuop.Closed()) break;
        if (ticks.RunDue(now)) continue;
        FQuop.Paint();
        FX.Flush();

        const TTickTime wake = ticks.NextWake(LookAheadTicks);
        // Sleeping past the next tick, the desktop's events must wake the loop; otherwise the
        // tick reads them, and the echo of the creature's own moves wakes nothing.
        const bool watchDesktop = wake > ticks.NextDue();
        fds[PointerFd] = {FX.FileDescriptor(), POLLIN, 0};
        fds[SignalFd] = {FSignals, POLLIN, 0};
        fds[DesktopFd] = {watchDesktop ? xcb_get_file_descriptor(FX.Desktop()) : -1, POLLIN, 0};
        int count = static_cast<int>(ViewFds);
        // To the nanosecond, so the wait never ends just short of the deadline.
        auto wait = std::max(TTickTime::zero(), wake - TickClockNow());
        view = FSettings ? FSettings->Loaded() : nullptr;
        int viewTimeoutMs = -1;
        if (view) count += view->Prepare(fds.data() + ViewFds, ViewDescriptors, viewTimeoutMs);
        if (viewTimeoutMs >= 0) wait = std::min<TTickTime>(wait, std::chrono::milliseconds(viewTimeoutMs));
        const timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                               static_cast<long>(wait.count() % 1'000'000'000)};
        if (ppoll(fds.data(), static_cast<nfds_t>(count), &timeout, nullptr) < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "ppoll");
        polled = count;
    }
    FX.Flush();
}

bool TEventLoop::DrainEvents(bool readSocket) {
    bool any = false;
    for (;;) {
        xcb_generic_event_t* event =
            readSocket ? xcb_poll_for_event(FX.Get()) : xcb_poll_for_queued_event(FX.Get());
        if (!event) break;
        readSocket = false; // one read is enough; the rest is in the queue
        any = true;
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
    return any;
}

void TEventLoop::TakeSignals() {
    // The system's close request: the same as "Remove".
    if (TakeCloseSignals(FSignals)) FQuop.Close();
}

} // namespace quop
