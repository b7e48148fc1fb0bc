#include "settings/gtk/MainContext.h"

#include <algorithm>

namespace quop {

TMainContext::TMainContext() : FContext(g_main_context_default()), FFds(8) {
    // This thread runs the context from now on, through Prepare and Dispatch.
    g_main_context_acquire(FContext);
}

TMainContext::~TMainContext() {
    g_main_context_release(FContext);
}

int TMainContext::Prepare(pollfd* fds, int capacity, int& timeoutMs) {
    const bool due = g_main_context_prepare(FContext, &FPriority);
    gint timeout = -1;
    for (;;) {
        FCount =
            g_main_context_query(FContext, FPriority, &timeout, FFds.data(), static_cast<gint>(FFds.size()));
        if (FCount <= static_cast<int>(FFds.size())) break;
        FFds.resize(static_cast<std::size_t>(FCount));
    }
    FPrepared = true;
    const int given = std::min(FCount, capacity);
    for (int i = 0; i < given; ++i) {
        fds[i] = {FFds[static_cast<std::size_t>(i)].fd,
                  static_cast<short>(FFds[static_cast<std::size_t>(i)].events), 0};
    }
    // Descriptors beyond the room the loop has are looked at again soon instead of waited for.
    if (FCount > capacity && (timeout < 0 || timeout > 10)) timeout = 10;
    timeoutMs = due ? 0 : timeout;
    return given;
}

void TMainContext::Dispatch(const pollfd* fds, int count) {
    if (!FPrepared) return;
    FPrepared = false;
    for (int i = 0; i < FCount; ++i) {
        FFds[static_cast<std::size_t>(i)].revents = i < count ? static_cast<gushort>(fds[i].revents) : 0;
    }
    if (g_main_context_check(FContext, FPriority, FFds.data(), FCount)) g_main_context_dispatch(FContext);
}

} // namespace quop
