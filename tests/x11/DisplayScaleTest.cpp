// How large the desktop wants the frog: the settings manager, the resource database, GDK_SCALE.

#include "desktop/x11/DisplayScale.h"

#include <gtest/gtest.h>

#include <optional>

namespace quop {
namespace {

TEST(DisplayScale, ReadsXftDpiFromTheResourceDatabase) {
    const struct {
        const char* Text;
        std::optional<double> Dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192.0},
        {"*background: grey\nXft.antialias: 1\nXft.dpi: 144\nXft.hinting: 1\n", 144.0},
        {"Xft.dpi:120", 120.0},                 // no newline at the end
        {"Xft.dpi: 96\nXft.dpi: 120\n", 120.0}, // the last one counts, as xrdb merges
        {"Xft.dpix: 192\n", std::nullopt},
        {"Xft.dpi: lots\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceDpi(c.Text), c.Dpi) << c.Text;
}

TEST(DisplayScale, PrefersTheSettingsManagerThenTheResourcesAndTakesALargerGdkScale) {
    const struct {
        std::optional<std::int32_t> XSettings;
        const char* Resources;
        const char* GdkScale;
        double Scale;
    } cases[] = {
        {std::nullopt, "", nullptr, 1.0},
        {std::nullopt, "Xft.dpi: 192\n", nullptr, 2.0},
        {192 * 1024, "Xft.dpi: 96\n", nullptr, 2.0},
        {144 * 1024, "", nullptr, 1.5},
        {std::nullopt, "Xft.dpi: 96\n", "2", 2.0},
        {std::nullopt, "Xft.dpi: 288\n", "2", 3.0},
        {std::nullopt, "", "two", 1.0},
        {std::nullopt, "", "0", 1.0},
        {std::nullopt, "Xft.dpi: 0\n", nullptr, 1.0},
        {-5, "Xft.dpi: 100000\n", nullptr, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DesktopScale(c.XSettings, c.Resources, c.GdkScale), c.Scale)
            << c.Resources << " " << (c.GdkScale ? c.GdkScale : "-");
}

} // namespace
} // namespace quop
