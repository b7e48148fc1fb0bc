#include "settings/SettingsFile.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace quop {

namespace fs = std::filesystem;

std::optional<TSettingsValues> ReadSettingsFile(const fs::path& path) noexcept {
    try {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) return std::nullopt;
        // Binary: CR is white space anyway, and a Ctrl-Z must not end the text on one platform only.
        std::ifstream file(path, std::ios::binary);
        if (!file.is_open()) return std::nullopt;
        return ParseSettings(*file.rdbuf());
    } catch (...) {
        return std::nullopt;
    }
}

namespace {

// Removes a file or link of ours; a directory in the way is the user's and stays.
void RemoveUnlessDirectory(const fs::path& path) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(path, error))) fs::remove(path, error);
}

// Creates the file anew, writes the whole text and gives it the mode, if any (else the umask's);
// false when any byte or the mode may be missing.
bool WriteWholeFile(const fs::path& path, const std::string& text, std::optional<fs::perms> mode) {
    // A stale file or link left by an interrupted save is replaced, never written through.
    RemoveUnlessDirectory(path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (file.fail()) return false;
    std::error_code error;
    if (mode) fs::permissions(path, *mode, fs::perm_options::replace, error);
    return !error;
}

// The permission bits of the file a save would replace; nullopt when there is none.
std::optional<fs::perms> ModeOfExisting(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return std::nullopt;
    return status.permissions() & fs::perms::all;
}

// As on Windows, where a read-only file cannot be replaced: its owner may not write it.
bool IsReadOnly(fs::perms mode) {
    return (mode & fs::perms::owner_write) == fs::perms::none;
}

} // namespace

bool WriteSettingsFile(const fs::path& path, const TSettingsStates& states) noexcept {
    try {
        if (path.empty()) return false; // no place for the file: never ".new" in the current directory
        const std::optional<fs::perms> oldMode = ModeOfExisting(path);
        if (oldMode && IsReadOnly(*oldMode)) return false; // left as it is, nothing else written
        fs::path fresh = path;
        fresh += ".new";
        if (!WriteWholeFile(fresh, FormatSettings(states), oldMode)) {
            RemoveUnlessDirectory(fresh);
            return false;
        }
        // Replaces the old file in one step (on Windows libstdc++ uses MoveFileExW with
        // MOVEFILE_REPLACE_EXISTING); a failure leaves it as it was.
        std::error_code error;
        fs::rename(fresh, path, error);
        if (!error) return true;
        RemoveUnlessDirectory(fresh);
        return false;
    } catch (...) {
        return false;
    }
}

} // namespace quop
