#pragma once
// How large the desktop wants things drawn, from what it publishes. No display needed.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quop {

// "Xft.dpi" from the resource database's text (the root's RESOURCE_MANAGER, as xrdb loads it).
std::optional<double> ResourceDpi(std::string_view resources);

// The scale factor: the settings manager's "Xft/DPI" (dots per inch x 1024), else the resource
// database's Xft.dpi, over 96; GDK_SCALE (GTK's whole-number factor) when it is larger. 1 when
// nothing says otherwise or what is said makes no sense.
double DesktopScale(std::optional<std::int32_t> xsettingsDpi1024, std::string_view resources,
                    const char* gdkScale);

} // namespace quop
