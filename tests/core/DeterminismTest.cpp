// A few thousand ticks of one creature on a busy desktop must end in a known state: any change of
// the physics, of the rules or of the order of random draws shows here.

#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

namespace quop::test {
namespace {

std::uint64_t Hash(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL; // FNV-1a
    return h;
}

TEST(Determinism, AFixedSeedOnAScriptedDesktopEndsInAKnownState) {
    TCreatureFixture f;
    f.Desktop.Width = 1280;
    f.Desktop.Height = 800;
    const THandle editor = f.Desktop.AddWindow({100, 500, 600, 800}, "Editor");
    f.Desktop.AddWindow({700, 350, 1100, 800}, "Browser");
    f.Desktop.AddWindow({900, 150, 1000, 350}, "TQuop");
    f.Controls.Option(TOption::cNemsemmi) = true;

    SeedRandom(1765774800);
    SetInitialState(f.Creature);
    std::uint64_t trail = 14695981039346656037ULL;
    for (int tick = 0; tick < 4000; ++tick) {
        if (tick % 400 == 100) f.Desktop.Move(editor, (tick % 800 == 100) ? 40 : -40, 0);
        if (tick == 2500) f.Desktop.Move(editor, 0, -250);
        if (tick == 3000) f.Controls.Button(TPanelButton::vUgr) = true;
        Timer1Timer(f.Creature);
        trail = Hash(trail, &f.Window.FPosX, sizeof f.Window.FPosX);
        trail = Hash(trail, &f.Window.FPosY, sizeof f.Window.FPosY);
        trail = Hash(trail, &f.State.Behaviour, sizeof f.State.Behaviour);
    }

    EXPECT_DOUBLE_EQ(f.Window.FPosX, 591.12559151283097);
    EXPECT_DOUBLE_EQ(f.Window.FPosY, 780.90499999999838);
    EXPECT_EQ(f.State.VX, 0.0);
    EXPECT_EQ(f.State.VY, 0.0);
    EXPECT_EQ(f.State.Behaviour, bhSitRight);
    EXPECT_EQ(f.State.AnimFrame, 2);
    EXPECT_EQ(f.Desktop.Sounds.size(), 115U);
    // The feet probe follows the creature within a tick, so it meets window tops the moment they
    // enter the landing band: the path lands sooner and higher than with the probe left behind.
    EXPECT_EQ(trail, 12504311486505429223ULL) << "the path taken changed";
}

} // namespace
} // namespace quop::test
