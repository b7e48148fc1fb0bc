#pragma once
// The program's one loop on Wayland: the compositor's events as they come, the 50 ms timer, the
// window sources' word of changes, close requests by signal, and the settings view's sources once
// it exists. It waits in poll with a deadline, sleeping through ticks that change nothing: no busy
// loop, no thread of its own.

#include "desktop/linux/SettingsModule.h"
#include "desktop/wayland/WaylandQuop.h"

namespace quop {

class TWaylandLoop {
public:
    // Blocks SIGINT, SIGTERM and SIGHUP for the process: they arrive as close requests instead.
    TWaylandLoop(TWaylandConnection& connection, TWlQuop& quop, const TSettingsModule* settings);
    ~TWaylandLoop();
    TWaylandLoop(const TWaylandLoop&) = delete;
    TWaylandLoop& operator=(const TWaylandLoop&) = delete;

    // Runs until the creature's surface has closed. Exceptions of the handlers pass through; so
    // does a broken connection (TWaylandError).
    void Run();

private:
    void ReadEvents(bool readable);
    void TakeSignals();

    TWaylandConnection& FWl;
    TWlQuop& FQuop;
    const TSettingsModule* FSettings;
    int FSignals = -1;
};

} // namespace quop
