#pragma once
// KDE's double-click time, from its global settings file (kdeglobals, group [KDE], key
// DoubleClickInterval), read the way KDE's own programs read it: the user's file
// ($XDG_CONFIG_HOME, else ~/.config) over the system's ($XDG_CONFIG_DIRS, else /etc/xdg, the
// first directory over the later ones), unless a system file marks the key or its group
// immutable ([$i]). Nothing here throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace quop {

// The kdeglobals files to read, the weightiest first. Unset, empty or relative bases are passed
// over, as the XDG base directory rules say. Any argument may be null.
std::vector<std::filesystem::path> KdeGlobalsFiles(const char* xdgConfigHome, const char* home,
                                                   const char* xdgConfigDirs);

// What one file says: the interval when the file sets a usable one, and whether it is immutable.
struct TKdeSetting {
    std::optional<std::uint32_t> IntervalMs;
    bool Immutable = false;
};
TKdeSetting KdeDoubleClickSetting(std::string_view text);

// The interval the files give (weightiest first); none when none sets a usable one.
std::optional<std::uint32_t> KdeDoubleClickMs(const std::vector<std::filesystem::path>& files);

} // namespace quop
