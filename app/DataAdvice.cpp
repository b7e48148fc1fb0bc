#include "app/DataAdvice.h"

namespace quop {

namespace {

// UTF-8 whatever the platform's own path encoding, so that any folder name survives.
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace

std::string MissingDataAdvice(const std::vector<std::filesystem::path>& triedFiles) {
    std::string line = "Tried ";
    for (std::size_t i = 0; i < triedFiles.size(); ++i) {
        if (i > 0) line += i + 1 == triedFiles.size() ? " and " : ", ";
        line += Utf8(triedFiles[i]);
    }
    if (triedFiles.empty()) line += "no file";
    return line + ". Keep the data folder beside quop.exe, and do not run quop.exe from inside the zip: "
                  "unzip the whole folder first.";
}

} // namespace quop
