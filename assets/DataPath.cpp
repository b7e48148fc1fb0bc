#include "assets/DataPath.h"

#include <algorithm>
#include <fstream>
#include <optional>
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

std::vector<std::filesystem::path> DataFileCandidates(std::string_view relativeName,
                                                      const std::vector<std::filesystem::path>& directories) {
    const std::filesystem::path relative = NativeDataPath(relativeName);
    std::vector<std::filesystem::path> candidates{relative};
    for (const std::filesystem::path& directory : directories)
        if (!directory.empty()) candidates.push_back(directory / relative);
    return candidates;
}

std::filesystem::path FindDataFile(std::string_view relativeName,
                                   const std::vector<std::filesystem::path>& directories) {
    const std::vector<std::filesystem::path> candidates = DataFileCandidates(relativeName, directories);
    std::error_code error;
    for (const std::filesystem::path& candidate : candidates)
        if (std::filesystem::exists(candidate, error)) return candidate;
    return candidates.front();
}

namespace {

// What a place held, as a user would put it; nothing for a file that may be read.
std::optional<std::string> Trouble(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return "missing";
    if (std::filesystem::is_directory(status)) return "a folder";
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) == 0 && !error)
        return "empty";
    if (!std::ifstream(path, std::ios::binary).is_open()) return "not readable";
    return std::nullopt;
}

} // namespace

std::string DescribeDataFileSearch(std::string_view relativeName,
                                   const std::vector<std::filesystem::path>& directories,
                                   std::string_view takenButUnusable) {
    std::string text = "tried";
    std::vector<std::filesystem::path> said;
    for (const std::filesystem::path& candidate : DataFileCandidates(relativeName, directories)) {
        std::error_code error;
        std::filesystem::path shown = std::filesystem::absolute(candidate, error).lexically_normal();
        if (error) shown = candidate;
        const std::optional<std::string> trouble = Trouble(candidate);
        // The program's folder may be the current one: each place once.
        if (std::find(said.begin(), said.end(), shown) == said.end()) {
            text += (said.empty() ? " " : ", ") + shown.string() + " (" +
                    trouble.value_or(std::string(takenButUnusable)) + ")";
            said.push_back(shown);
        }
        if (!trouble || *trouble != "missing") break; // the one FindDataFile took
    }
    return text;
}

std::vector<std::filesystem::path> DataFilePlaces(std::string_view relativeName,
                                                  const std::vector<std::filesystem::path>& directories) {
    std::vector<std::filesystem::path> places;
    for (const std::filesystem::path& candidate : DataFileCandidates(relativeName, directories)) {
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(candidate, error);
        full = (error ? candidate : full).lexically_normal();
        if (std::find(places.begin(), places.end(), full) == places.end()) places.push_back(std::move(full));
    }
    return places;
}

} // namespace quop
