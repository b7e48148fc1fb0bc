#pragma once
// What the Windows program adds to the box that says its pictures are missing: where it looked, and
// what the user can do about it.

#include <filesystem>
#include <string>
#include <vector>

namespace quop {

// One line, UTF-8: the files tried, in order, then the remedy (the data folder beside quop.exe; not
// started from inside the zip).
std::string MissingDataAdvice(const std::vector<std::filesystem::path>& triedFiles);

} // namespace quop
