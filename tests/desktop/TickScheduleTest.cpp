// Sleeping through quiet ticks gives the same ticks as ticking every 50 ms: the same states, the
// same pictures and places, the same croaks and released buttons, each at its tick's moment.

#include "core/LookAhead.h"
#include "core/Random.h"
#include "desktop/Pointer.h"
#include "desktop/TickScheduler.h"
#include "tests/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

namespace quop::test {
namespace {

using std::chrono::milliseconds;

// What the window shows: the picture, its bounds and where the cell lies inside them.
struct TShown {
    int Picture = -1;
    TRect Bounds;
    int OffsetX = 0;
    int OffsetY = 0;
    friend bool operator==(const TShown&, const TShown&) = default;
};

// Frames that look alike, as the artwork has them, across strips too: frame i of the 74 looks like
// frame i % pictures, so with one picture only moves, sounds and buttons show.
TShown ShownFor(const TCreatureWindow& fields, TStrip strip, int k, const TRect& bounds, int pictures) {
    return {(FirstFrameOf(strip) + k) % pictures, bounds,
            Trunc(bounds.Left - (fields.FPosX - fields.FAnchorX)),
            Trunc(bounds.Top - (fields.FPosY - fields.FAnchorY))};
}

// A creature window on the scripted desktop that remembers what it shows; it is its own judge.
class TShowingWindow final : public TCreatureWindow, public TShowJudge {
public:
    explicit TShowingWindow(TScriptedDesktop& desktop, int pictures = FrameCount)
        : FPictures(pictures), FDesktop(desktop), FHandle(desktop.AddTopWindow({0, 0, 137, 95}, "TQuop")) {}

    THandle Handle() override { return FHandle; }
    TRect Bounds() const override { return Shown.Bounds; }
    void SetVisible(bool visible) override { Visible = visible; }
    void CopyFrame(TStrip strip, int k) override {
        FStrip = strip;
        FFrame = k;
    }
    void Invalidate() override {}
    void SetBounds(int left, int top, int width, int height) override {
        Shown = ShownFor(*this, FStrip, FFrame, {left, top, left + width, top + height}, FPictures);
        if (TScriptedWindow* w = FDesktop.Find(FHandle)) w->Rect = Shown.Bounds;
    }
    bool ShowsChange(const TCreatureWindow& fields, TStrip strip, int k, const TRect& bounds) const override {
        return ShownFor(fields, strip, k, bounds, FPictures) != Shown;
    }

    TShown Shown{-1, {0, 0, 137, 95}};
    bool Visible = true;

private:
    int FPictures;
    TScriptedDesktop& FDesktop;
    THandle FHandle;
    TStrip FStrip = stQuop1;
    int FFrame = 0;
};

class TDialog final : public TPointerActions {
public:
    int Shows = 0;
    void ShowSettingsDialog() override { ++Shows; }
    void CloseCreatureWindow() override {}
};

// Everything a tick leaves behind, and when it ran.
struct TTickRecord {
    TTickTime RanAt{};
    bool Late = false;
    bool Observable = false; // the tick itself showed, played or released something
    TCreatureState State;
    double PosX = 0, PosY = 0;
    TShown Shown;
    std::vector<std::string> Sounds;
    std::array<bool, 5> Buttons{};
    int Loads = 0;
    int DialogShows = 0;
    bool Visible = true;
    std::size_t ShownWindows = 0;
};

bool SameState(const TCreatureState& a, const TCreatureState& b) {
    return std::tie(a.FirstTickPending, a.VX, a.VY, a.Behaviour, a.AnimFrame, a.AnimLength, a.AnimRunning,
                    a.OnGround, a.SupportWindow, a.SupportRect, a.DragMode, a.LastCursorX, a.LastCursorY) ==
           std::tie(b.FirstTickPending, b.VX, b.VY, b.Behaviour, b.AnimFrame, b.AnimLength, b.AnimRunning,
                    b.OnGround, b.SupportWindow, b.SupportRect, b.DragMode, b.LastCursorX, b.LastCursorY);
}

// Whether anyone could tell the two apart.
bool Differ(const TTickRecord& before, const TTickRecord& after) {
    return before.Shown != after.Shown || before.Sounds != after.Sounds || before.Buttons != after.Buttons ||
           before.Loads != after.Loads || before.Visible != after.Visible ||
           before.ShownWindows != after.ShownWindows;
}

enum class TEventKind {
    MoveWindow,
    AddWindow,
    RemoveWindow,
    Press,
    Drag,
    Release,
    OtherPress,
    Panel,
    Option
};

struct TEvent {
    TTickTime At;
    TEventKind Kind;
    int A = 0, B = 0, C = 0, D = 0;
};

// Events at random moments between ticks, never on one: pointer drags and other buttons, panel
// buttons and options, windows moving, appearing and vanishing.
std::vector<TEvent> ScriptEvents(unsigned seed, int ticks) {
    std::mt19937 g(seed);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    std::vector<TEvent> events;
    TTickTime at = milliseconds(between(30, 400));
    const TTickTime end = TickPeriod * ticks;
    while (at < end) {
        if (at % TickPeriod == TTickTime::zero()) at += milliseconds(1);
        const int pick = between(0, 99);
        if (pick < 30) {
            events.push_back({at, TEventKind::MoveWindow, between(0, 7), between(-40, 40), between(-25, 25)});
        } else if (pick < 40) {
            events.push_back({at, TEventKind::AddWindow, between(0, 900), between(100, 700), between(60, 400),
                              between(30, 300)});
        } else if (pick < 48) {
            events.push_back({at, TEventKind::RemoveWindow, between(0, 7)});
        } else if (pick < 62) {
            // A drag: the press, a few moves, the release.
            events.push_back({at, TEventKind::Press});
            for (int m = between(0, 6); m > 0; --m) {
                at += milliseconds(between(3, 120));
                events.push_back({at, TEventKind::Drag, between(-30, 30), between(-30, 30)});
            }
            at += milliseconds(between(3, 200));
            events.push_back({at, TEventKind::Release});
        } else if (pick < 66) {
            events.push_back({at, TEventKind::OtherPress});
        } else if (pick < 88) {
            events.push_back({at, TEventKind::Panel, between(0, 4)});
        } else {
            events.push_back({at, TEventKind::Option, between(0, 5)});
        }
        at += milliseconds(between(1, 1500));
    }
    return events;
}

// One creature on one scripted desktop, ticked by one of the two schedules.
class TWorld final : public TTickHost {
public:
    TWorld(std::uint32_t seed, int pictures) : FWindow(FDesktop, pictures) {
        for (const TRect& r : {TRect{100, 500, 420, 700}, TRect{460, 380, 800, 600},
                               TRect{250, 250, 600, 420}, TRect{700, 600, 1000, 760}})
            FDesktop.AddWindow(r);
        SeedRandom(seed);
        SetInitialState(FCreature);
    }

    void Apply(const TEvent& e) {
        switch (e.Kind) {
        case TEventKind::MoveWindow:
            if (TScriptedWindow* w = Other(e.A)) {
                w->Rect.Left += e.B, w->Rect.Right += e.B;
                w->Rect.Top += e.C, w->Rect.Bottom += e.C;
            }
            break;
        case TEventKind::AddWindow:
            FDesktop.AddTopWindow({e.A, e.B, e.A + e.C, e.B + e.D});
            break;
        case TEventKind::RemoveWindow:
            if (TScriptedWindow* w = Other(e.A)) FDesktop.Remove(w->Handle);
            break;
        case TEventKind::Press:
            FDesktop.Cursor = {Trunc(FWindow.FPosX), Trunc(FWindow.FPosY)};
            FormMouseDown(FCreature, {.Left = true}, FDialog);
            break;
        case TEventKind::Drag:
            FDesktop.Cursor = {FDesktop.Cursor.X + e.A, FDesktop.Cursor.Y + e.B};
            FormMouseMove(FCreature, {.Left = true});
            break;
        case TEventKind::Release:
            FormMouseUp(FCreature);
            break;
        case TEventKind::OtherPress:
            FormMouseDown(FCreature, {}, FDialog);
            FormMouseUp(FCreature);
            break;
        case TEventKind::Panel:
            FControls.Buttons[static_cast<std::size_t>(e.A)] = true;
            break;
        case TEventKind::Option:
            FControls.Options[static_cast<std::size_t>(e.A)] =
                !FControls.Options[static_cast<std::size_t>(e.A)];
            break;
        }
    }

    // Ticks every period, with each event applied at the first tick after it.
    std::vector<TTickRecord> Every50ms(const std::vector<TEvent>& events, int ticks) {
        std::size_t next = 0;
        for (int k = 1; k <= ticks; ++k) {
            const TTickTime due = TickPeriod * k;
            while (next < events.size() && events[next].At < due) Apply(events[next++]);
            FNow = due;
            Tick();
        }
        return FRecords;
    }

    // Sleeps to the next tick that may change something or to the next event, whichever is first.
    std::vector<TTickRecord> Scheduled(const std::vector<TEvent>& events, int ticks) {
        TTickScheduler scheduler(*this, TTickTime::zero());
        std::size_t next = 0;
        while (scheduler.TicksRun() < ticks) {
            const TTickTime wake = scheduler.NextWake(LookAheadLimit);
            if (next < events.size() && events[next].At < wake) {
                FNow = events[next].At;
                scheduler.CatchUp(FNow);
                Apply(events[next++]);
                scheduler.Changed();
                continue;
            }
            FNow = wake;
            ++Wakes;
            scheduler.RunDue(FNow);
        }
        FRecords.resize(static_cast<std::size_t>(ticks));
        return FRecords;
    }

    void Tick() override { Run(false); }
    void QuietTick() override { Run(true); }
    int QuietTicksAhead(int limit) override { return quop::QuietTicksAhead(FCreature, FWindow, limit); }

    static constexpr int LookAheadLimit = 40;
    int Wakes = 0;

private:
    void Run(bool late) {
        const TTickRecord before = Record(late);
        Timer1Timer(FCreature);
        TTickRecord after = Record(late);
        after.Observable = Differ(before, after);
        FRecords.push_back(after);
    }

    TTickRecord Record(bool late) const {
        return {FNow,
                late,
                false,
                FState,
                FWindow.FPosX,
                FWindow.FPosY,
                FWindow.Shown,
                FDesktop.Sounds,
                FControls.Buttons,
                FControls.Loads,
                FDialog.Shows,
                FWindow.Visible,
                FDesktop.Shown.size()};
    }

    // One of the desktop's windows other than the creature's, by its place among them.
    TScriptedWindow* Other(int index) {
        std::vector<TScriptedWindow*> others;
        for (TScriptedWindow& w : FDesktop.Windows)
            if (w.Handle != FWindow.Handle()) others.push_back(&w);
        return others.empty() ? nullptr : others[static_cast<std::size_t>(index) % others.size()];
    }

    TScriptedDesktop FDesktop;
    TShowingWindow FWindow;
    TPlainControls FControls;
    TDialog FDialog;
    TCreatureState FState;
    TFrameBoundsTable FBounds = [] {
        // Frames of a few sizes, so a change of frame is sometimes a change of bounds too.
        TFrameBoundsTable table;
        for (std::size_t i = 0; i < table.Rects.size(); ++i) {
            const int grow = i % 8 == 0 ? 2 : 0;
            table.Rects[i] = {36 - grow, 46 - grow, 92 + grow, 82};
        }
        return table;
    }();
    TCreature FCreature{FState, FWindow, FDesktop, FControls, FBounds};
    TTickTime FNow{};
    std::vector<TTickRecord> FRecords;
};

// A seed for the desktop's events and the generator, and how many different pictures the 74 frames
// make.
class TickScheduleTest : public testing::TestWithParam<std::tuple<unsigned, int>> {};

TEST_P(TickScheduleTest, SameTicksAsEvery50msWithEachChangeOnTime) {
    constexpr int Ticks = 3000;
    const auto [seed, pictures] = GetParam();
    const std::vector<TEvent> events = ScriptEvents(seed, Ticks);

    const std::vector<TTickRecord> reference = TWorld(seed, pictures).Every50ms(events, Ticks);
    TWorld world(seed, pictures);
    const std::vector<TTickRecord> scheduled = world.Scheduled(events, Ticks);

    int observable = 0;
    for (std::size_t k = 0; k < reference.size(); ++k) {
        const TTickRecord& want = reference[k];
        const TTickRecord& got = scheduled[k];
        SCOPED_TRACE(testing::Message() << "tick " << k + 1 << " (seed " << seed << ")");
        ASSERT_TRUE(SameState(want.State, got.State));
        ASSERT_EQ(want.PosX, got.PosX);
        ASSERT_EQ(want.PosY, got.PosY);
        ASSERT_EQ(want.Shown, got.Shown);
        ASSERT_EQ(want.Sounds, got.Sounds);
        ASSERT_EQ(want.Buttons, got.Buttons);
        ASSERT_EQ(want.Loads, got.Loads);
        ASSERT_EQ(want.DialogShows, got.DialogShows);
        ASSERT_EQ(want.Visible, got.Visible);
        ASSERT_EQ(want.ShownWindows, got.ShownWindows);
        // What shows or sounds happens at its tick's moment; only ticks that change nothing run late.
        ASSERT_EQ(want.Observable, got.Observable);
        if (want.Observable) {
            ++observable;
            ASSERT_FALSE(got.Late);
            ASSERT_EQ(got.RanAt, want.RanAt);
        } else {
            ASSERT_GE(got.RanAt, want.RanAt);
        }
    }
    // The point of it: fewer wake-ups than ticks, one for each tick that shows something.
    EXPECT_LT(world.Wakes, Ticks);
    EXPECT_GE(world.Wakes, observable);
    RecordProperty("wakes", world.Wakes);
    RecordProperty("observable", observable);
}

INSTANTIATE_TEST_SUITE_P(RandomDesktops, TickScheduleTest,
                         testing::Combine(testing::Range(1u, 9u), testing::Values(FrameCount, 4, 1)));

// A host whose every tick may change something.
class TBusyHost final : public TTickHost {
public:
    void Tick() override { ++Ticks; }
    void QuietTick() override { ADD_FAILURE() << "no tick of a busy host is quiet"; }
    int QuietTicksAhead(int) override { return 0; }
    int Ticks = 0;
};

// Creatures started at different moments tick at the same moments, late ticks included, so the X
// server takes a crowd's changes together.
TEST(TickGridTest, TicksFallOnWholePeriodsOfTheClock) {
    struct TCase {
        TTickTime Start;
        TTickTime FirstDue;
    };
    const TCase cases[] = {
        {milliseconds(0), milliseconds(50)},
        {milliseconds(1), milliseconds(50)},
        {milliseconds(49), milliseconds(50)},
        {milliseconds(50), milliseconds(100)},
        {milliseconds(1'000'123), milliseconds(1'000'150)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "started at " << c.Start.count() << " ns");
        TBusyHost host;
        TTickScheduler ticks(host, c.Start);
        EXPECT_EQ(ticks.NextDue(), c.FirstDue);
        EXPECT_FALSE(ticks.RunDue(c.FirstDue - std::chrono::nanoseconds(1)));
        EXPECT_TRUE(ticks.RunDue(c.FirstDue));
        EXPECT_EQ(ticks.NextDue(), c.FirstDue + TickPeriod);
        // Woken 37 ms late, the next tick is still due on time; woken over a period late, the
        // tick missed is not made up for and the next one is the next whole period.
        EXPECT_TRUE(ticks.RunDue(c.FirstDue + TickPeriod + milliseconds(37)));
        EXPECT_EQ(ticks.NextDue(), c.FirstDue + 2 * TickPeriod);
        EXPECT_TRUE(ticks.RunDue(c.FirstDue + 4 * TickPeriod + milliseconds(12)));
        EXPECT_EQ(ticks.NextDue(), c.FirstDue + 5 * TickPeriod);
        EXPECT_EQ(host.Ticks, 3);
    }
}

// Looking ahead leaves the creature, its window and the generator as they were.
TEST(LookAheadTest, TouchesNothingReal) {
    TScriptedDesktop desktop;
    TShowingWindow window(desktop);
    TPlainControls controls;
    controls.Button(TPanelButton::vBrek) = true;
    TCreatureState state;
    TFrameBoundsTable bounds;
    bounds.Rects.fill({36, 46, 92, 82});
    TCreature creature{state, window, desktop, controls, bounds};
    SeedRandom(7);
    SetInitialState(creature);
    Timer1Timer(creature);
    for (int i = 0; i < 200; ++i) Timer1Timer(creature);
    controls.Button(TPanelButton::vBrek) = true;

    const TCreatureState stateBefore = state;
    const double x = window.FPosX, y = window.FPosY;
    const TShown shown = window.Shown;
    const std::uint64_t random = RandomState();
    const std::size_t sounds = desktop.Sounds.size();
    const int ahead = QuietTicksAhead(creature, window, 100);

    EXPECT_TRUE(SameState(stateBefore, state));
    EXPECT_EQ(x, window.FPosX);
    EXPECT_EQ(y, window.FPosY);
    EXPECT_EQ(shown, window.Shown);
    EXPECT_EQ(random, RandomState());
    EXPECT_TRUE(controls.Button(TPanelButton::vBrek));
    EXPECT_EQ(sounds, desktop.Sounds.size());
    EXPECT_LT(ahead, 100);
}

// The first tick shows the window and loads the settings: never slept through.
TEST(LookAheadTest, FirstTickIsNeverQuiet) {
    TScriptedDesktop desktop;
    TShowingWindow window(desktop);
    TPlainControls controls;
    TCreatureState state;
    TFrameBoundsTable bounds;
    bounds.Rects.fill({36, 46, 92, 82});
    TCreature creature{state, window, desktop, controls, bounds};
    SetInitialState(creature);
    EXPECT_EQ(QuietTicksAhead(creature, window, 10), 0);
}

} // namespace
} // namespace quop::test
