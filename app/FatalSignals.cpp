#include "app/FatalSignals.h"

#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace quop {

namespace {

struct TFatalSignal {
    int Number;
    const char* Line; // written as it is: nothing may be formatted in the handler
};

constexpr std::array<TFatalSignal, 4> FatalSignals{{
    {SIGSEGV, "quop: stopped by signal SIGSEGV (invalid memory reference)\n"},
    {SIGBUS, "quop: stopped by signal SIGBUS (bus error: a mapped file may have been cut short)\n"},
    {SIGFPE, "quop: stopped by signal SIGFPE (arithmetic fault)\n"},
    {SIGILL, "quop: stopped by signal SIGILL (illegal instruction)\n"},
}};

void SayAndDie(int number) {
    for (const TFatalSignal& fatal : FatalSignals) {
        if (fatal.Number != number) continue;
        // Nothing to do when stderr is gone; the default action follows regardless.
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, fatal.Line, std::strlen(fatal.Line));
    }
    // SA_RESETHAND put the default action back and SA_NODEFER lets it happen at once: the process
    // ends as the signal would have ended it (with a core dump where they are kept).
    raise(number);
}

} // namespace

void SayFatalSignals() {
    struct sigaction action {};
    action.sa_handler = &SayAndDie;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const TFatalSignal& fatal : FatalSignals) sigaction(fatal.Number, &action, nullptr);
}

} // namespace quop
