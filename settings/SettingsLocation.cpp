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

bool MakeSettingsFolder(const fs::path& file) noexcept {
    try {
        std::error_code error;
        // The missing folders, nearest first.
        std::vector<fs::path> missing;
        for (fs::path folder = file.parent_path(); !folder.empty() && !fs::exists(folder, error);
             folder = folder.parent_path()) {
            if (error || folder == folder.parent_path()) return false;
            missing.push_back(folder);
        }
        if (error) return false;
        for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
            // Another creature saving at the same moment may have made it first.
            const bool made = fs::create_directory(*folder, error);
            if (error) return false;
            if (made) fs::permissions(*folder, fs::perms::owner_all, fs::perm_options::replace, error);
            if (error) return false;
        }
        return file.parent_path().empty() || fs::is_directory(file.parent_path(), error);
    } catch (...) {
        return false;
    }
}

} // namespace quop
