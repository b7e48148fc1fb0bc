#pragma once
// Where the other windows are, as the compositor tells a Wayland client that may ask: each source
// lists the windows it knows, bottom to top, in the compositor's logical pixels.

#include "core/Geometry.h"

#include <string>
#include <vector>

namespace quop {

struct TListedWindow {
    THandle Handle = NoWindow; // unique among the windows of its source, never NoWindow
    TRect Rect;                // the window as it shows, decorations included
    std::string ClassName;     // what other creatures know each other by ("TQuop") or the app's id
    friend bool operator==(const TListedWindow&, const TListedWindow&) = default;
};

class TWindowSource {
public:
    virtual ~TWindowSource() = default;
    // Says where the windows come from, for the program's one line on stderr.
    virtual const char* Name() const = 0;
    // Brings the list up to date; once an awake tick. Whether anything changed since the last call.
    virtual bool Refresh() = 0;
    virtual const std::vector<TListedWindow>& Windows() const = 0;
};

} // namespace quop
