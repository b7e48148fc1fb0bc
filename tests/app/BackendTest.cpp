// Which backend runs: QUOP_BACKEND's values, and the choice by what the session offers.

#include "app/Backend.h"

#include <gtest/gtest.h>

namespace quop {
namespace {

TEST(Backend, TheVariable) {
    EXPECT_FALSE(ParseBackendVariable(nullptr).Forced);
    EXPECT_TRUE(ParseBackendVariable(nullptr).Error.empty());
    EXPECT_FALSE(ParseBackendVariable("").Forced);
    EXPECT_EQ(ParseBackendVariable("x11").Forced, TBackend::X11);
    EXPECT_EQ(ParseBackendVariable("wayland").Forced, TBackend::Wayland);
    const TBackendRequest wrong = ParseBackendVariable("Wayland");
    EXPECT_FALSE(wrong.Forced);
    EXPECT_NE(wrong.Error.find("'Wayland'"), std::string::npos) << wrong.Error;
}

TEST(Backend, ChosenByWhatTheSessionOffers) {
    constexpr auto X11 = TBackend::X11;
    constexpr auto Wayland = TBackend::Wayland;
    const struct {
        TSessionOffer Offer;
        TBackend Expected;
        const char* Why;
    } cases[] = {
        {{.WaylandDisplay = false, .XDisplay = true}, X11, "an X session"},
        {{.WaylandDisplay = false, .XDisplay = false}, X11, "no display: X11 says so"},
        {{true, true, true, true}, Wayland, "KWin or sway, XWayland beside"},
        {{true, true, true, false}, Wayland, "KWin or sway without XWayland"},
        {{true, true, false, true}, X11, "a layer shell but no window list: XWayland sees X windows"},
        {{true, true, false, false}, Wayland, "a layer shell and nothing else: the outputs' bottoms"},
        {{true, false, false, true}, X11, "GNOME or weston: XWayland"},
        {{true, false, false, false}, X11, "nothing for the frog at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseBackend(std::nullopt, c.Offer), c.Expected) << c.Why;
    // Forced, whatever the session offers.
    EXPECT_EQ(ChooseBackend(X11, {true, true, true, true}), X11);
    EXPECT_EQ(ChooseBackend(Wayland, {false, false, false, true}), Wayland);
}

} // namespace
} // namespace quop
