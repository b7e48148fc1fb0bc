#pragma once
// The program on the Wayland backend, when the session makes it the choice.

#include <filesystem>
#include <optional>
#include <string>

namespace quop {

// Runs the creature on Wayland when QUOP_BACKEND and the session choose it, and returns its exit
// status; nothing when the X11 backend is to run instead. Says the backend and where the windows
// come from in one line on stderr once the creature stands.
std::optional<int> RunIfWayland(const std::filesystem::path& programDirectory,
                                const std::string& settingsFile);

} // namespace quop
