#pragma once
// A processor fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL) says which one in a line on stderr, then
// takes its default action, so the system keeps a core dump where it keeps them.

namespace quop {

// Installs the handler for the four faults; the handler uses only async-signal-safe calls.
void SayFatalSignals();

} // namespace quop
