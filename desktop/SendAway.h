#pragma once
// `quop --stop`: every frog of this user on this desktop gets the close request the system sends
// (the frog takes it as it takes a double-click and ends with status 0), and each is watched until
// its window is gone. One implementation per backend (desktop/x11, desktop/win32).

#include <chrono>

namespace quop {

struct TSendAwayResult {
    int Asked = 0;  // frogs sent a close request
    int Stayed = 0; // of them, frogs whose window was still there when patience ran out
};

// Throws std::runtime_error (on X, TDisplayError) when the desktop cannot be reached.
TSendAwayResult SendEveryFrogAway(std::chrono::milliseconds patience);

} // namespace quop
