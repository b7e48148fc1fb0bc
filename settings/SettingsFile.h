#pragma once
// The settings file on disk. Failures are values: nothing here throws.

#include "settings/SettingsText.h"

#include <filesystem>
#include <optional>

namespace quop {

// The file's values; nullopt when it cannot be opened (missing, access refused, or not a regular
// file, so a pipe or a device never blocks the first tick). The file is closed before returning.
std::optional<TSettingsValues> ReadSettingsFile(const std::filesystem::path& path) noexcept;

// Writes the states to "<path>.new" and renames that over the file, so the old file stays whole
// unless the new one was written completely. The new file gets the old one's permission bits. A
// read-only old file (no write permission for its owner) is left as it is and nothing is written.
// False, with the old file untouched, on any failure, and for an empty path.
bool WriteSettingsFile(const std::filesystem::path& path, const TSettingsStates& states) noexcept;

} // namespace quop
