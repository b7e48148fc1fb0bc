#include "settings/SettingsFile.h"

#include <cerrno>
#include <fstream>
#include <new>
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

// What the last failed library call left in errno; a failure that left none is an input/output error.
std::error_code LastError() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// Removes a file or link of ours; a directory in the way is the user's and stays.
void RemoveUnlessDirectory(const fs::path& path) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(path, error))) fs::remove(path, error);
}

// Creates the file anew, writes the whole text and gives it the mode, if any (else the umask's);
// an error when any byte or the mode may be missing.
std::error_code WriteWholeFile(const fs::path& path, const std::string& text, std::optional<fs::perms> mode) {
    // A stale file or link left by an interrupted save is replaced, never written through.
    RemoveUnlessDirectory(path);
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) return LastError();
    errno = 0;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (file.fail()) return LastError(); // a full disk shows here, at the latest when closing
    std::error_code error;
    if (mode) fs::permissions(path, *mode, fs::perm_options::replace, error);
    return error;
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

// The file a save replaces: the path itself, or where its symbolic links lead (settings kept in a
// repository of dotfiles), even when the last link leads nowhere yet. Replacing the link instead
// would leave its target behind.
fs::path FileBehindLinks(fs::path path, std::error_code& error) {
    // As many links as the system itself follows.
    constexpr int MaxLinks = 40;
    for (int links = 0;; ++links) {
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found) error.clear(); // a file the save makes
        if (error || !fs::is_symlink(status)) break;
        if (links == MaxLinks) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error) return {};
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return error ? fs::path() : path;
}

} // namespace

std::error_code WriteSettingsFile(const fs::path& path, const TSettingsStates& states) noexcept {
    try {
        // No place for the file: never ".new" in the current directory.
        if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
        std::error_code error;
        const fs::path file = FileBehindLinks(path, error);
        if (error) return error;
        const std::optional<fs::perms> oldMode = ModeOfExisting(file);
        // Left as it is, nothing else written.
        if (oldMode && IsReadOnly(*oldMode)) return std::make_error_code(std::errc::permission_denied);
        fs::path fresh = file;
        fresh += ".new";
        error = WriteWholeFile(fresh, FormatSettings(states), oldMode);
        if (!error) {
            // Replaces the old file in one step (on Windows libstdc++ uses MoveFileExW with
            // MOVEFILE_REPLACE_EXISTING); a failure leaves it as it was.
            fs::rename(fresh, file, error);
            if (!error) return {};
        }
        RemoveUnlessDirectory(fresh);
        return error;
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    } catch (...) {
        return std::make_error_code(std::errc::io_error);
    }
}

} // namespace quop
