#pragma once
// Where the settings file lives. The Windows program keeps the file in the current directory; the
// Linux program keeps it where the desktop's other programs keep theirs, and makes the folder when
// it first saves. Nothing here throws.

#include <filesystem>
#include <optional>
#include <system_error>

namespace quop {

// $XDG_CONFIG_HOME/quop/quop.cfg; a base that is unset, empty or relative is ignored (as the XDG
// base directory rules say) and $HOME/.config is taken instead. nullopt when neither gives an
// absolute base. Either argument may be null.
std::optional<std::filesystem::path> XdgSettingsFile(const char* xdgConfigHome, const char* home);

// Makes the missing folders above the file, each for its owner only (0700); folders that exist
// are left as they are. Empty when the file's folder exists afterwards, else why it does not.
std::error_code MakeSettingsFolder(const std::filesystem::path& file) noexcept;

} // namespace quop
