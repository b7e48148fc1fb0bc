#pragma once
// Where the Linux program finds its parts, from the directory it runs from: beside it (the build
// tree, an unpacked folder), then where the installed tree keeps them relative to its program
// directory (games/ beside share/quop/ and lib/<multiarch>/quop/), so an installed tree unpacked anywhere
// runs as well as one under /usr.

#include <filesystem>
#include <vector>

namespace quop {

// The directories that may hold data/ (the resource module and the frame-bounds file).
std::vector<std::filesystem::path> DataDirectories(const std::filesystem::path& programDirectory);

// The directories that may hold the settings dialog's module.
std::vector<std::filesystem::path> ModuleDirectories(const std::filesystem::path& programDirectory);

} // namespace quop
