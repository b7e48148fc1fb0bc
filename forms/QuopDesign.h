#pragma once
// The stored design of the creature window TQuop, as the native backends create it.

#include <string_view>

namespace quop::forms {

enum class TCursorShape : unsigned char { Arrow, HandPoint };

struct TCreatureWindowDesign {
    std::string_view ClassName; // other creatures recognise the window by it
    std::string_view WindowText;
    bool Borderless; // no border and no caption bar
    bool StayOnTop;  // until the dialog's "Always on top" says otherwise
    TCursorShape Cursor;
    int ClientWidth, ClientHeight; // until the first tick places the creature
    bool PlacementBySystem;        // the design position is never used
    bool VisibleAfterCreation;
    bool AcceptsDoubleClicks;
    bool ErasesBackground; // never: the creature is painted over what lies beneath
    int TimerIntervalMs;
};

inline constexpr TCreatureWindowDesign QuopDesign{
    .ClassName = "TQuop",
    .WindowText = "Quop",
    .Borderless = true,
    .StayOnTop = true,
    .Cursor = TCursorShape::HandPoint,
    .ClientWidth = 137,
    .ClientHeight = 95,
    .PlacementBySystem = true,
    .VisibleAfterCreation = true,
    .AcceptsDoubleClicks = true,
    .ErasesBackground = false,
    .TimerIntervalMs = 50,
};

} // namespace quop::forms
