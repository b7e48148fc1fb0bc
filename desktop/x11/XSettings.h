#pragma once
// Reading one integer from the desktop's XSETTINGS blob (the _XSETTINGS_SETTINGS property that the
// settings manager publishes), e.g. "Net/DoubleClickTime".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quop {

// The integer setting of that name; nothing when absent, of another type, or the blob is malformed.
std::optional<std::int32_t> XSettingsInteger(std::span<const std::byte> blob, std::string_view name);

} // namespace quop
