#pragma once
// Where the other windows are, as the compositor tells a Wayland client that may ask: each source
// lists the windows it knows, bottom to top, in the compositor's logical pixels.

#include "core/Geometry.h"

#include <climits>
#include <cstdint>
#include <optional>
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

    // Between awake ticks the creature may sleep: a source tells it of changes by a descriptor that
    // turns readable (none where they come over the Wayland connection itself), and says how many
    // ticks it may go unasked when some changes come with no word at all.
    virtual int WakeDescriptor() const { return -1; }
    // Reads what made the descriptor readable.
    virtual void TakeWake() {}
    // Whether word came of a change that the next Refresh brings.
    virtual bool HasNews() const { return false; }
    virtual int TicksUnasked() const { return INT_MAX; }

    // The double-click time of the desktop whose windows these are, where it has one to read.
    virtual std::optional<std::uint32_t> DoubleClickMs() const { return std::nullopt; }
};

} // namespace quop
