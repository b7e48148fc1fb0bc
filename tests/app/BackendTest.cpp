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
        {{true, false, false, true}, X11, "GNOME without the extension, or weston: XWayland"},
        {{true, false, false, false}, X11, "nothing for the frog at all"},
        {{true, false, true, true, true}, Wayland, "GNOME with the Shell extension, XWayland beside"},
        {{true, false, true, false, true}, Wayland, "GNOME with the Shell extension, no XWayland"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseBackend(std::nullopt, c.Offer), c.Expected) << c.Why;
    // Forced, whatever the session offers.
    EXPECT_EQ(ChooseBackend(X11, {true, true, true, true}), X11);
    EXPECT_EQ(ChooseBackend(Wayland, {false, false, false, true}), Wayland);
}

TEST(Backend, WhatAGnomeUserIsToldAboutTheShellExtension) {
    for (const bool forced : {false, true}) {
        const std::string off = ShellExtensionNotEnabled("frog@example.org", forced);
        EXPECT_NE(off.find("`gnome-extensions enable frog@example.org`"), std::string::npos) << off;
        EXPECT_NE(off.find("log out and in"), std::string::npos) << off;
        const std::string other = ShellExtensionOtherVersion("frog@example.org", 2, 1, forced);
        EXPECT_NE(other.find("version 2"), std::string::npos) << other;
        // Whether it runs meanwhile, and through what.
        for (const std::string& said : {off, other}) {
            EXPECT_EQ(said.find("XWayland") != std::string::npos, !forced) << said;
            EXPECT_EQ(said.find("QUOP_BACKEND=wayland") != std::string::npos, forced) << said;
        }
    }
}

} // namespace
} // namespace quop
