#pragma once
// GLib's main context stepped from the program's own loop: before the loop waits it learns GTK's
// descriptors and deadline, after the wait GTK handles what is due. No second loop, no thread.

#include <glib.h>
#include <poll.h>
#include <vector>

namespace quop {

class TMainContext {
public:
    TMainContext();
    ~TMainContext();
    TMainContext(const TMainContext&) = delete;
    TMainContext& operator=(const TMainContext&) = delete;

    // Writes at most `capacity` descriptors to watch and returns how many; `timeoutMs` becomes
    // GTK's deadline (-1: none), 0 when something is due already.
    int Prepare(pollfd* fds, int capacity, int& timeoutMs);
    // Takes the wait's results for the descriptors Prepare gave, and dispatches what is ready.
    void Dispatch(const pollfd* fds, int count);

private:
    GMainContext* FContext;
    std::vector<GPollFD> FFds;
    int FCount = 0;
    gint FPriority = 0;
    bool FPrepared = false;
};

} // namespace quop
