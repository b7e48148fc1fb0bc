#include "desktop/linux/KdeGlobals.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace quop {

namespace {

// A settings file larger than this is no settings file.
constexpr std::size_t MaxFile = 1u << 20;
// KDE's own settings offer 100 to 2000 ms; anything up to ten seconds is taken as meant.
constexpr std::uint32_t MaxIntervalMs = 10'000;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Takes KDE's markers ("[$i]", "[$e]", ...) off the end of a key or group line; whether one of them
// made it immutable.
bool TakeMarkers(std::string_view& text) {
    bool immutable = false;
    while (text.size() >= 4 && text.back() == ']') {
        const std::size_t open = text.rfind("[$");
        if (open == std::string_view::npos) break;
        if (text.substr(open + 2, text.size() - open - 3).find('i') != std::string_view::npos)
            immutable = true;
        text = Trim(text.substr(0, open));
    }
    return immutable;
}

std::optional<std::string> ReadSmall(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text;
    text.resize(MaxFile + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    if (got > MaxFile) return std::nullopt;
    text.resize(got);
    return text;
}

} // namespace

std::vector<std::filesystem::path> KdeGlobalsFiles(const char* xdgConfigHome, const char* home,
                                                   const char* xdgConfigDirs) {
    std::vector<std::filesystem::path> files;
    const auto usable = [](const char* base) { return base != nullptr && *base == '/'; };
    if (usable(xdgConfigHome))
        files.push_back(std::filesystem::path(xdgConfigHome) / "kdeglobals");
    else if (usable(home))
        files.push_back(std::filesystem::path(home) / ".config" / "kdeglobals");
    const std::string_view dirs =
        xdgConfigDirs != nullptr && *xdgConfigDirs != '\0' ? xdgConfigDirs : "/etc/xdg";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string_view::npos) end = dirs.size();
        const std::string dir(dirs.substr(start, end - start));
        if (usable(dir.c_str())) files.push_back(std::filesystem::path(dir) / "kdeglobals");
        start = end + 1;
    }
    return files;
}

TKdeSetting KdeDoubleClickSetting(std::string_view text) {
    TKdeSetting setting;
    bool inKde = false;
    bool groupImmutable = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // "[KDE]" and "[KDE][$i]"; nested groups ("[KDE][Sub]") are other groups.
            const bool immutable = TakeMarkers(line);
            inKde = line == "[KDE]";
            groupImmutable = inKde && immutable;
            if (inKde && groupImmutable) setting.Immutable = true;
            continue;
        }
        if (!inKde) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, equals));
        const bool keyImmutable = TakeMarkers(key);
        if (key != "DoubleClickInterval") continue;
        const std::string_view value = Trim(line.substr(equals + 1));
        std::uint32_t ms = 0;
        const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // The last line of a group that names the key is the one that counts.
        setting.IntervalMs.reset();
        if (error == std::errc() && at == value.data() + value.size() && ms > 0 && ms <= MaxIntervalMs)
            setting.IntervalMs = ms;
        setting.Immutable = groupImmutable || keyImmutable;
    }
    return setting;
}

std::optional<std::uint32_t> KdeDoubleClickMs(const std::vector<std::filesystem::path>& files) {
    std::optional<std::uint32_t> interval;
    // From the least weighty file up: each one overrides the ones before unless they are immutable.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        const std::optional<std::string> text = ReadSmall(*file);
        if (!text) continue;
        const TKdeSetting setting = KdeDoubleClickSetting(*text);
        if (setting.IntervalMs) interval = setting.IntervalMs;
        if (setting.Immutable && interval) break;
    }
    return interval;
}

} // namespace quop
