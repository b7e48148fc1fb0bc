#pragma once
// sway's layout tree (its IPC's GET_TREE answer) as a list of the windows that show, bottom to top:
// on each output's visible workspace the tiled windows, then the floating ones in their stacking
// order, then a fullscreen one. Layer surfaces (panels, other creatures) are not in the tree.

#include "desktop/wayland/Json.h"
#include "desktop/wayland/WindowSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quop {

// The windows of the tree; an answer that is no tree gives none.
std::vector<TListedWindow> SwayWindows(const TJson& tree);

// GET_TREE's message in sway's IPC framing ("i3-ipc", length, type; native byte order).
std::string SwayRequest(std::uint32_t type, std::string_view payload = {});
inline constexpr std::uint32_t SwayGetTree = 4;
inline constexpr std::size_t SwayHeaderSize = 14;
// The payload length an answer's header announces; none when the header is not sway's.
std::optional<std::uint32_t> SwayPayloadLength(std::string_view header);

} // namespace quop
