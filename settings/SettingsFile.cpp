#include "settings/SettingsFile.h"

#include <fstream>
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

// Creates the file anew and writes the whole text; false when any byte may be missing.
bool WriteWholeFile(const fs::path& path, const std::string& text) {
    // A stale file or link left by an interrupted save is replaced, never written through.
    RemoveUnlessDirectory(path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return !file.fail();
}

} // namespace

bool WriteSettingsFile(const fs::path& path, const TSettingsStates& states) noexcept {
    try {
        fs::path fresh = path;
        fresh += ".new";
        if (!WriteWholeFile(fresh, FormatSettings(states))) {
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
