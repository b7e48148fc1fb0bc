#include "settings/SettingsLocation.h"

#include <system_error>
#include <vector>

namespace quop {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsoluteBase(const char* value) {
    if (value == nullptr || *value == '\0') return std::nullopt;
    const fs::path base(value);
    if (!base.is_absolute()) return std::nullopt;
    return base;
}

} // namespace

std::optional<fs::path> XdgSettingsFile(const char* xdgConfigHome, const char* home) {
    std::optional<fs::path> base = AbsoluteBase(xdgConfigHome);
    if (!base) {
        const std::optional<fs::path> homeBase = AbsoluteBase(home);
        if (!homeBase) return std::nullopt;
        base = *homeBase / ".config";
    }
    return *base / "quop" / "quop.cfg";
}

std::error_code MakeSettingsFolder(const fs::path& file) noexcept {
    try {
        std::error_code error;
        // The missing folders, nearest first.
        std::vector<fs::path> missing;
        for (fs::path folder = file.parent_path(); !folder.empty() && !fs::exists(folder, error);
             folder = folder.parent_path()) {
            if (error) return error;
            if (folder == folder.parent_path())
                return std::make_error_code(std::errc::no_such_file_or_directory);
            missing.push_back(folder);
        }
        if (error) return error;
        for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
            // Another creature saving at the same moment may have made it first.
            const bool made = fs::create_directory(*folder, error);
            if (error) return error;
            if (made) fs::permissions(*folder, fs::perms::owner_all, fs::perm_options::replace, error);
            if (error) return error;
        }
        if (file.parent_path().empty() || fs::is_directory(file.parent_path(), error)) return {};
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    } catch (...) {
        return std::make_error_code(std::errc::io_error);
    }
}

} // namespace quop
