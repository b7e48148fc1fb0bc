#pragma once
// The settings file's text: six integers, one per check box, written as "1"/"0" lines ended by CR LF.

#include "core/Controls.h"

#include <array>
#include <streambuf>
#include <string>

namespace quop {

inline constexpr int SettingsCount = 6;

// The check boxes in the order of the file's lines.
inline constexpr std::array<TOption, SettingsCount> SettingsOrder{
    TOption::cHang, TOption::cTop, TOption::cMegm, TOption::cHit, TOption::cNemegym, TOption::cNemsemmi};

// Ticked states in file order.
using TSettingsStates = std::array<bool, SettingsCount>;

// The values read before the first unreadable one, in file order; Ticked[i] is valid for i < Count.
struct TSettingsValues {
    TSettingsStates Ticked{};
    int Count = 0;
};

// Six lines "1" or "0", each ended by CR LF: 18 bytes.
std::string FormatSettings(const TSettingsStates& states);

// Reads up to six values as formatted 32-bit integers (leading whitespace of any kind skipped,
// optional sign, decimal digits up to the first non-digit); non-zero means ticked. Stops at the first
// value that is missing, not a number or out of range. Reads byte by byte: memory use is constant.
TSettingsValues ParseSettings(std::streambuf& text);

} // namespace quop
