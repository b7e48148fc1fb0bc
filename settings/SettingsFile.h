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
// unless the new one was written completely. False, with the old file untouched, on any failure.
bool WriteSettingsFile(const std::filesystem::path& path, const TSettingsStates& states) noexcept;

} // namespace quop
