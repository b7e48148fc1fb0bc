#pragma once
// The exception policy while the message loop runs: an exception that leaves a handler ends the
// program silently with a non-zero exit code. Every window procedure of the program calls its
// handlers through Guarded.

#include <exception>

#include <windows.h>

namespace quop {

// Records the failure and asks the loop to end after the messages already queued.
void EndLoopAfterException() noexcept;

// True once a handler has failed; the program's exit code then is not 0.
bool LoopFailed() noexcept;

template <typename THandler> LRESULT Guarded(THandler&& handler) noexcept {
    try {
        return handler();
    } catch (...) {
        EndLoopAfterException();
        return 0;
    }
}

} // namespace quop
