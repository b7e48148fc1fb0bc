#include "desktop/linux/LoopParts.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace quop {

int OpenCloseSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    const int descriptor = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
    return descriptor;
}

bool TakeCloseSignals(int descriptor) {
    signalfd_siginfo info{};
    bool close = false;
    while (read(descriptor, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) close = true;
    return close;
}

TTickTime TickClockNow() {
    return std::chrono::duration_cast<TTickTime>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace quop
