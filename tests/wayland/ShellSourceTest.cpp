// The frog's side of the GNOME Shell extension's interface, against a stand-in extension on a
// private session bus: the window list and when it is asked for, the frog's own window left out,
// why the extension is not used, and the extension going away while the frog runs.

#include "desktop/wayland/ShellSource.h"
#include "FakeShell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace quop {
namespace {

using namespace std::chrono_literals;

constexpr pid_t OtherFrog = 4242;
constexpr pid_t RegisteredFrog = 4343;

class ShellSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FPrivate = std::make_unique<TPrivateBus>(); }
    static void TearDownTestSuite() { FPrivate.reset(); }

    void SetUp() override { FFake = std::make_unique<TFakeShell>(FPrivate->Address()); }

    // The fake holds the extension's name, as an enabled extension does.
    std::unique_ptr<TShellBus> Enabled() {
        FFake->Own(FFake->Address().Name);
        return std::make_unique<TShellBus>(FFake->Address());
    }
    TShellSource SourceOn(TShellBus& bus) {
        return TShellSource(bus, [](pid_t pid) { return pid == getpid() || pid == RegisteredFrog; });
    }

    // Waits on the bus's descriptor, as the frog's loop does, until a message changes something.
    static bool SomethingArrives(TShellBus& bus) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd fd{bus.Fd(), bus.Events(), 0};
            poll(&fd, 1, 100);
            if (bus.Dispatch()) return true;
        }
        return false;
    }

    static inline std::unique_ptr<TPrivateBus> FPrivate;
    std::unique_ptr<TFakeShell> FFake;
};

const std::vector<TShellWindow> Desk = {
    {7, {0, 0, 1280, 1024}, "org.gnome.Nautilus", 900},
    {9, {100, 200, 740, 680}, "org.gnome.Terminal", 901},
    {12, {300, 140, 340, 180}, "TQuop", static_cast<std::uint32_t>(getpid())}, // the frog itself
    {13, {500, 140, 540, 180}, "TQuop", OtherFrog},
    {14, {600, 140, 640, 180}, "TQuop", RegisteredFrog}, // the registry's
    {15, {-50, 30, 350, 330}, "firefox", 0},             // process unknown
    {0, {10, 10, 20, 20}, "broken", 902},                // no id
    {16, {10, 10, 10, 20}, "empty", 903},                // no width
};

TEST_F(ShellSourceTest, ListsTheWindowsBottomToTopLeavingOutItsOwn) {
    FFake->SetWindows(Desk);
    const auto bus = Enabled();
    ASSERT_EQ(bus->State(), TShellState::Ready);
    TShellSource source = SourceOn(*bus);
    EXPECT_TRUE(source.Refresh());
    const std::vector<TListedWindow> expected = {
        {7, {0, 0, 1280, 1024}, "org.gnome.Nautilus"},
        {9, {100, 200, 740, 680}, "org.gnome.Terminal"},
        {13, {500, 140, 540, 180}, "TQuop"},
        {15, {-50, 30, 350, 330}, "firefox"},
    };
    EXPECT_EQ(source.Windows(), expected);
    EXPECT_EQ(bus->OwnFrame(), (TRect{300, 140, 340, 180}));
    EXPECT_STREQ(source.Name(), "the GNOME Shell extension");
}

TEST_F(ShellSourceTest, AsksForTheListOnlyAfterTheExtensionSaysItChanged) {
    FFake->SetWindows({Desk[0]});
    const auto bus = Enabled();
    TShellSource source = SourceOn(*bus);
    source.Refresh();
    ASSERT_EQ(FFake->ListsAsked(), 1);

    // A window moves, but the extension has not said so yet: no tick asks, the frog may sleep.
    FFake->SetWindows({Desk[0], Desk[1]});
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(source.Refresh());
    EXPECT_EQ(FFake->ListsAsked(), 1);
    EXPECT_EQ(source.Windows().size(), 1u);
    EXPECT_FALSE(source.HasNews());
    EXPECT_EQ(source.WakeDescriptor(), bus->Fd());

    // Its signal wakes the loop; the next tick asks once.
    FFake->EmitWindowsChanged();
    ASSERT_TRUE(SomethingArrives(*bus)) << "the signal never came";
    EXPECT_TRUE(source.HasNews());
    EXPECT_TRUE(source.Refresh());
    EXPECT_FALSE(source.HasNews());
    EXPECT_FALSE(source.Refresh());
    EXPECT_EQ(FFake->ListsAsked(), 2);
    EXPECT_EQ(source.Windows().size(), 2u);
}

TEST_F(ShellSourceTest, SaysWhyTheExtensionIsNotUsed) {
    const struct {
        bool ShellRuns;
        bool ExtensionEnabled;
        std::uint32_t Version;
        TShellState Expected;
        const char* Why;
    } cases[] = {
        {false, false, 1, TShellState::NoShell, "not GNOME at all: nothing to say"},
        {true, false, 1, TShellState::NotEnabled, "GNOME without the extension"},
        {true, true, 2, TShellState::OtherVersion, "an extension of another major version"},
        {true, true, 0, TShellState::OtherVersion, "a name holder without the interface's version"},
        {true, true, 1, TShellState::Ready, "the extension, enabled"},
    };
    for (const auto& c : cases) {
        TFakeShell fake(FPrivate->Address());
        fake.SetVersion(c.Version);
        if (c.ShellRuns) fake.Own("org.gnome.Shell");
        if (c.ExtensionEnabled) fake.Own(fake.Address().Name);
        TShellBus bus(fake.Address());
        EXPECT_EQ(bus.State(), c.Expected) << c.Why;
        EXPECT_EQ(bus.Present(), c.Expected == TShellState::Ready) << c.Why;
        if (c.Expected == TShellState::OtherVersion) {
            EXPECT_EQ(bus.Version(), c.Version) << c.Why;
        }
        // A frog that does not use the extension never asks it for anything.
        if (c.Expected != TShellState::Ready) {
            EXPECT_FALSE(bus.GetWindows()) << c.Why;
        }
    }
}

TEST_F(ShellSourceTest, KeepsTheLastWindowsWhileTheExtensionIsAwayAndAsksAgainWhenItIsBack) {
    FFake->SetWindows({Desk[0], Desk[1]});
    const auto bus = Enabled();
    TShellSource source = SourceOn(*bus);
    source.Refresh();
    const std::vector<TListedWindow> before = source.Windows();

    // Disabled, as GNOME does while the screen is locked.
    FFake->Release(FFake->Address().Name);
    ASSERT_TRUE(SomethingArrives(*bus)) << "the name's loss never came";
    EXPECT_FALSE(bus->Present());
    EXPECT_FALSE(source.Refresh());
    EXPECT_EQ(source.Windows(), before);
    bus->PlaceFrog(1, 2, true); // nobody to ask: not sent
    EXPECT_EQ(FFake->ListsAsked(), 1);

    // Enabled again, with the windows changed meanwhile and no signal: the list is asked anew.
    FFake->SetWindows({Desk[1]});
    FFake->Own(FFake->Address().Name);
    ASSERT_TRUE(SomethingArrives(*bus)) << "the name's return never came";
    EXPECT_TRUE(bus->Present());
    EXPECT_TRUE(source.Refresh());
    EXPECT_EQ(source.Windows().size(), 1u);
    EXPECT_TRUE(FFake->Placements().empty());
}

TEST_F(ShellSourceTest, ABusThatEndsLeavesTheLastWindows) {
    FFake->SetWindows({Desk[0]});
    auto privateBus = std::make_unique<TPrivateBus>(); // a session of its own, ended below
    TFakeShell fake(privateBus->Address());
    fake.SetWindows({Desk[0]});
    fake.Own(fake.Address().Name);
    TShellBus bus(fake.Address());
    TShellSource source = SourceOn(bus);
    source.Refresh();
    privateBus.reset();
    setenv("DBUS_SESSION_BUS_ADDRESS", FPrivate->Address().c_str(), 1);
    ASSERT_TRUE(SomethingArrives(bus)) << "the bus's end never came";
    EXPECT_EQ(bus.Fd(), -1); // nothing left to wait on
    EXPECT_FALSE(source.Refresh());
    EXPECT_EQ(source.Windows().size(), 1u);
}

TEST_F(ShellSourceTest, PlacesItsOwnWindowAndReadsTheDoubleClickTime) {
    const auto bus = Enabled();
    bus->PlaceFrog(-30, 977, false);
    bus->PlaceFrog(40, 50, true);
    // The placements wait for no answer: a call that does is ordered after them.
    FFake->SetDoubleClickTime(250);
    EXPECT_EQ(SourceOn(*bus).DoubleClickMs(), 250u);
    const std::vector<TPlacement> placed = FFake->Placements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].X, -30);
    EXPECT_EQ(placed[0].Y, 977);
    EXPECT_FALSE(placed[0].Above);
    EXPECT_TRUE(placed[1].Above);
    EXPECT_EQ(placed[1].Caller, getpid()); // what the extension tells its caller's window by
    // Not said, or nonsense: the frog's own default.
    for (const int ms : {-1, 0}) {
        FFake->SetDoubleClickTime(ms);
        EXPECT_FALSE(SourceOn(*bus).DoubleClickMs()) << ms;
    }
}

} // namespace
} // namespace quop
