#include "assets/DataPath.h"

#include <algorithm>
#include <system_error>

namespace quop {

std::filesystem::path NativeDataPath(std::string_view relativeName) {
    std::filesystem::path path;
    while (!relativeName.empty()) {
        const auto cut = relativeName.find_first_of("\\/");
        const std::string_view part = relativeName.substr(0, cut);
        if (!part.empty()) path /= std::filesystem::path(part);
        if (cut == std::string_view::npos) break;
        relativeName.remove_prefix(cut + 1);
    }
    return path;
}

std::filesystem::path FindDataFile(std::string_view relativeName,
                                   const std::vector<std::filesystem::path>& directories) {
    const std::filesystem::path relative = NativeDataPath(relativeName);
    std::error_code error;
    if (std::filesystem::exists(relative, error)) return relative;
    for (const std::filesystem::path& directory : directories) {
        if (directory.empty()) continue;
        const std::filesystem::path there = directory / relative;
        if (std::filesystem::exists(there, error)) return there;
    }
    return relative;
}

std::vector<std::filesystem::path> DataFilePlaces(std::string_view relativeName,
                                                  const std::vector<std::filesystem::path>& directories) {
    const std::filesystem::path relative = NativeDataPath(relativeName);
    std::vector<std::filesystem::path> places;
    const auto add = [&](const std::filesystem::path& place) {
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(place, error);
        full = (error ? place : full).lexically_normal();
        if (std::find(places.begin(), places.end(), full) == places.end()) places.push_back(std::move(full));
    };
    add(relative);
    for (const std::filesystem::path& directory : directories)
        if (!directory.empty()) add(directory / relative);
    return places;
}

} // namespace quop
