#include "desktop/wayland/WaylandLoop.h"

#include "desktop/linux/LoopParts.h"

#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace quop {

namespace {

constexpr int ViewDescriptors = 16;
constexpr int LookAheadTicks = 40;

enum : std::size_t { CompositorFd, SignalFd, WindowsFd, CreaturesFd, ViewFds };

} // namespace

TWaylandLoop::TWaylandLoop(TWaylandConnection& connection, TWlQuop& quop, const TSettingsModule* settings)
    : FWl(connection), FQuop(quop), FSettings(settings) {
    FSignals = OpenCloseSignals();
}

TWaylandLoop::~TWaylandLoop() {
    if (FSignals >= 0) close(FSignals);
}

// Reads what the compositor sent (when the socket is readable) and handles every queued event.
void TWaylandLoop::ReadEvents(bool readable) {
    wl_display* display = FWl.Display();
    if (readable) {
        if (wl_display_read_events(display) < 0) FWl.ThrowIfBroken();
    } else {
        wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) FWl.ThrowIfBroken();
    FQuop.FlushMotion();
}

void TWaylandLoop::Run() {
    TCreatureTicks<TWlQuop> host(FQuop);
    TTickScheduler ticks(host, TickClockNow());
    std::array<pollfd, ViewFds + ViewDescriptors> fds{};
    wl_display* display = FWl.Display();
    while (!FQuop.Closed()) {
        const TTickTime now = TickClockNow();
        ticks.CatchUp(now);
        if (ticks.RunDue(now)) continue;
        FQuop.Paint();

        // Events already queued are handled before waiting; then the socket is read only by us.
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) FWl.ThrowIfBroken();
            FQuop.FlushMotion();
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            FWl.ThrowIfBroken();
        }
        fds[CompositorFd] = {wl_display_get_fd(display), POLLIN, 0};
        fds[SignalFd] = {FSignals, POLLIN, 0};
        // What the sources say between awake ticks; a descriptor of -1 is passed over.
        const std::array<int, 2> sources = FQuop.Desktop().WakeDescriptors();
        fds[WindowsFd] = {sources[0], POLLIN, 0};
        fds[CreaturesFd] = {sources[1], POLLIN, 0};
        int count = static_cast<int>(ViewFds);
        auto wait = std::max(TTickTime::zero(), ticks.NextWake(LookAheadTicks) - TickClockNow());
        TSettingsView* view = FSettings ? FSettings->Loaded() : nullptr;
        int viewTimeoutMs = -1;
        if (view) count += view->Prepare(fds.data() + ViewFds, ViewDescriptors, viewTimeoutMs);
        if (viewTimeoutMs >= 0) wait = std::min<TTickTime>(wait, std::chrono::milliseconds(viewTimeoutMs));
        const timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                               static_cast<long>(wait.count() % 1'000'000'000)};
        if (ppoll(fds.data(), static_cast<nfds_t>(count), &timeout, nullptr) < 0 && errno != EINTR) {
            wl_display_cancel_read(display);
            throw std::system_error(errno, std::generic_category(), "ppoll");
        }
        // Whatever woke the loop came after the quiet ticks due by now.
        ticks.CatchUp(TickClockNow());
        const short compositor = fds[CompositorFd].revents;
        ReadEvents((compositor & POLLIN) != 0);
        if (compositor & (POLLERR | POLLHUP)) throw TWaylandError("the compositor closed the connection");
        if (compositor) ticks.Changed();
        if (fds[SignalFd].revents) TakeSignals();
        if (fds[WindowsFd].revents | fds[CreaturesFd].revents) FQuop.Desktop().TakeWakes();
        if (FQuop.SyncDesktop()) ticks.Changed();
        if (view) {
            view->Dispatch(fds.data() + ViewFds, count - static_cast<int>(ViewFds));
            ticks.Changed(); // a click in the dialog changes what the ticks read
        }
    }
    wl_display_flush(display);
}

void TWaylandLoop::TakeSignals() {
    // The system's close request: the same as "Remove".
    if (TakeCloseSignals(FSignals)) FQuop.Close();
}

} // namespace quop
