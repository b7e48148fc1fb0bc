#pragma once
// The program's one loop: X events as they come, the 50 ms timer, close requests by signal, and
// the settings view's sources once it exists. It waits in poll with a deadline: no busy loop, no
// thread of its own. It sleeps through ticks that change nothing (TTickScheduler) and then also
// watches the desktop's connection, whose events would change what those ticks see.

#include "desktop/linux/SettingsModule.h"
#include "desktop/x11/Quop.h"

namespace quop {

class TEventLoop {
public:
    // Blocks SIGINT, SIGTERM and SIGHUP for the process: they arrive as close requests instead.
    TEventLoop(TXConnection& connection, TQuop& quop, const TSettingsModule* settings);
    ~TEventLoop();
    TEventLoop(const TEventLoop&) = delete;
    TEventLoop& operator=(const TEventLoop&) = delete;

    // Runs until the creature window has closed. Exceptions of the handlers pass through; so does
    // a broken connection (TDisplayError).
    void Run();

private:
    bool DrainEvents(bool readSocket);
    void TakeSignals();

    TXConnection& FX;
    TQuop& FQuop;
    const TSettingsModule* FSettings;
    int FSignals = -1;
};

} // namespace quop
