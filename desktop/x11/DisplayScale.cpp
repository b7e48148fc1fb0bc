#include "desktop/x11/DisplayScale.h"

#include <algorithm>
#include <charconv>

namespace quop {

namespace {

constexpr double BaseDpi = 96.0;
constexpr double MostDpi = 96.0 * 8; // beyond any real screen: a broken value

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool Sensible(double dpi) {
    return dpi >= 24 && dpi <= MostDpi;
}

} // namespace

std::optional<double> ResourceDpi(std::string_view resources) {
    std::optional<double> dpi;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string_view value = Trimmed(line.substr(colon + 1));
        double parsed = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error == std::errc() && rest == value.data() + value.size()) dpi = parsed; // the last one counts
    }
    return dpi;
}

double DesktopScale(std::optional<std::int32_t> xsettingsDpi1024, std::string_view resources,
                    const char* gdkScale) {
    double scale = 1.0;
    if (xsettingsDpi1024 && Sensible(*xsettingsDpi1024 / 1024.0))
        scale = *xsettingsDpi1024 / 1024.0 / BaseDpi;
    else if (const auto dpi = ResourceDpi(resources); dpi && Sensible(*dpi))
        scale = *dpi / BaseDpi;
    if (gdkScale != nullptr) {
        const std::string_view text(gdkScale);
        int factor = 0;
        const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
        if (error == std::errc() && rest == text.data() + text.size() && factor >= 1 && factor <= 8)
            scale = std::max(scale, double(factor));
    }
    return scale;
}

} // namespace quop
