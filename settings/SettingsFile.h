#pragma once
// The settings file on disk. Failures are values: nothing here throws.

#include "settings/SettingsText.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace quop {

// The file's values; nullopt when it cannot be opened (missing, access refused, or not a regular
// file, so a pipe or a device never blocks the first tick). The file is closed before returning.
std::optional<TSettingsValues> ReadSettingsFile(const std::filesystem::path& path) noexcept;

// Writes the states to "<file>.new" and renames that over the file, so the old file stays whole
// unless the new one was written completely. The file is the path, or where its symbolic links
// lead (a link stays a link, its target gets the settings). The new file gets the old one's
// permission bits. A read-only old file (no write permission for its owner) is left as it is and
// nothing is written. On any failure the old file is untouched and the result says why (an empty
// path: no such file); an empty result is success.
std::error_code WriteSettingsFile(const std::filesystem::path& path, const TSettingsStates& states) noexcept;

} // namespace quop
