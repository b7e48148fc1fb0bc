#include "app/ProgramFiles.h"

// Set by the build from the install layout, relative to the program's directory.
#if !defined(QUOP_DATA_FROM_PROGRAM) || !defined(QUOP_MODULES_FROM_PROGRAM)
#error "QUOP_DATA_FROM_PROGRAM and QUOP_MODULES_FROM_PROGRAM come from the build"
#endif

namespace quop {

namespace {

std::vector<std::filesystem::path> BesideThenInstalled(const std::filesystem::path& programDirectory,
                                                       const char* installed) {
    if (programDirectory.empty()) return {};
    return {programDirectory, (programDirectory / installed).lexically_normal()};
}

} // namespace

std::vector<std::filesystem::path> DataDirectories(const std::filesystem::path& programDirectory) {
    return BesideThenInstalled(programDirectory, QUOP_DATA_FROM_PROGRAM);
}

std::vector<std::filesystem::path> ModuleDirectories(const std::filesystem::path& programDirectory) {
    return BesideThenInstalled(programDirectory, QUOP_MODULES_FROM_PROGRAM);
}

} // namespace quop
