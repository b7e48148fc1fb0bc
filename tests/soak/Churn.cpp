#include "tests/soak/Churn.h"

#include "core/Creature.h"

#include <algorithm>
#include <array>

namespace quop::soak {

namespace {

struct TSize {
    int Width, Height;
};

// Monitors as people have them, portrait included.
constexpr std::array<TSize, 7> MonitorSizes = {
    {{800, 600}, {1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}, {2560, 1440}, {1080, 1920}}};

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string Text(const TRect& r) {
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + ")";
}

} // namespace

TChurn::TChurn(test::TScriptedDesktop& desktop, std::uint64_t seed) : FDesktop(desktop), FRng(seed) {
    NewLayout();
    for (int i = 0; i < 8; ++i) OpenWindow();
}

void TChurn::Say(const std::string& what) {
    if (Describe) FSaid += (FSaid.empty() ? "" : "; ") + what;
}

std::vector<THandle> TChurn::AppWindows() const {
    std::vector<THandle> handles;
    for (const test::TScriptedWindow& w : FDesktop.Windows)
        if (w.ClassName != CreatureClassName) handles.push_back(w.Handle);
    return handles;
}

TRect TChurn::Union() const {
    TRect u = FDesktop.Monitors.front();
    for (const TRect& m : FDesktop.Monitors)
        u = {std::min(u.Left, m.Left), std::min(u.Top, m.Top), std::max(u.Right, m.Right),
             std::max(u.Bottom, m.Bottom)};
    return u;
}

TRect TChurn::SomewhereOnTheDesktop(int width, int height) {
    const TRect u = Union();
    const int left = Between(u.Left - 100, std::max(u.Left - 100, u.Right - width / 2));
    const int top = Between(u.Top - 50, u.Bottom - 50);
    return {left, top, left + width, top + height};
}

void TChurn::Tick() {
    FSaid.clear();
    const int count = static_cast<int>(AppWindows().size());
    // One of the windows there are now: an earlier change of this tick may have closed one.
    auto any = [&] {
        const std::vector<THandle> windows = AppWindows();
        return windows[static_cast<std::size_t>(Between(0, static_cast<int>(windows.size()) - 1))];
    };

    if (count < 3 || (count < MostWindows && Chance(1.0 / 40))) OpenWindow();
    if (count > 3 && Chance(1.0 / 80)) CloseWindow(any());
    if (count > 0 && Chance(1.0 / 30)) StartGlide(any());
    if (count > 0 && Chance(1.0 / 100)) Jump(any());
    if (count > 0 && Chance(1.0 / 60)) Resize(any());
    if (count > 0 && Chance(1.0 / 300)) SendOffScreen(any());
    if (count > 0 && Chance(1.0 / 50)) Raise(any());
    Glide();
    if (Chance(1.0 / 6000)) ChangeMonitors();
}

void TChurn::OpenWindow() {
    const TRect r = SomewhereOnTheDesktop(Between(120, 1400), Between(80, 900));
    const THandle h = FDesktop.AddWindow(r, Chance(0.5) ? "Notepad" : "Browser");
    Raise(h);
    Say("open " + std::to_string(h) + " " + Text(r));
}

void TChurn::CloseWindow(THandle window) {
    FDesktop.Remove(window);
    Say("close " + std::to_string(window));
}

void TChurn::Jump(THandle window) {
    const int dx = Between(-900, 900), dy = Between(-700, 700);
    FDesktop.Move(window, dx, dy);
    Say("jump " + std::to_string(window) + " by " + std::to_string(dx) + "," + std::to_string(dy));
}

void TChurn::Resize(THandle window) {
    TRect& r = FDesktop.Find(window)->Rect;
    switch (Between(0, 4)) {
    case 0: // to nothing or a single pixel
        r.Right = r.Left + Between(0, 1);
        r.Bottom = r.Top + Between(0, 1);
        break;
    case 1: // a strip, 0 to 2 px tall
        r.Bottom = r.Top + Between(0, 2);
        break;
    case 2: { // narrowed to a column somewhere inside
        const int width = Between(1, 40);
        r.Left = Between(r.Left, std::max(r.Left, r.Right - width));
        r.Right = r.Left + width;
        break;
    }
    case 3: // shrunk from the left
        r.Left = Between(r.Left, std::max(r.Left, r.Right - 1));
        break;
    default: // any new size
        r.Right = r.Left + Between(0, 1600);
        r.Bottom = r.Top + Between(0, 1000);
        break;
    }
    Say("resize " + std::to_string(window) + " to " + Text(r));
}

void TChurn::SendOffScreen(THandle window) {
    const TRect u = Union();
    TRect& r = FDesktop.Find(window)->Rect;
    const int width = r.Right - r.Left, height = r.Bottom - r.Top;
    if (Chance(0.5)) {
        r.Left = Chance(0.5) ? u.Right + Between(0, 3000) : u.Left - width - Between(0, 3000);
        r.Right = r.Left + width;
    } else {
        r.Top = Chance(0.5) ? u.Bottom + Between(0, 3000) : u.Top - height - Between(0, 3000);
        r.Bottom = r.Top + height;
    }
    Say("off screen " + std::to_string(window) + " to " + Text(r));
}

// Above every other application window, below the creatures (they stay on top).
void TChurn::Raise(THandle window) {
    auto& all = FDesktop.Windows;
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto& w) { return w.Handle == window; });
    const test::TScriptedWindow moved = *it;
    all.erase(it);
    const auto firstApp =
        std::find_if(all.begin(), all.end(), [](const auto& w) { return w.ClassName != CreatureClassName; });
    all.insert(firstApp, moved);
}

void TChurn::StartGlide(THandle window) {
    FGlides.push_back({window, Between(-20, 20), Between(-15, 15), Between(5, 100)});
    Say("glide " + std::to_string(window));
}

void TChurn::Glide() {
    for (TGlide& g : FGlides)
        if (FDesktop.Find(g.Window) != nullptr && g.Ticks-- > 0) FDesktop.Move(g.Window, g.DX, g.DY);
    std::erase_if(FGlides,
                  [&](const TGlide& g) { return g.Ticks <= 0 || FDesktop.Find(g.Window) == nullptr; });
}

void TChurn::ChangeMonitors() {
    std::vector<TRect>& monitors = FDesktop.Monitors;
    const int kind = Between(0, 4);
    if (kind == 0 && monitors.size() < 4 && AddMonitor()) {
    } else if (kind == 1 && monitors.size() > 1) {
        monitors.erase(monitors.begin() + Between(1, static_cast<int>(monitors.size()) - 1));
    } else if (kind == 2 && monitors.size() > 1) {
        SetPrimary(static_cast<std::size_t>(Between(1, static_cast<int>(monitors.size()) - 1)), Chance(0.5));
    } else if (kind == 3) { // one becomes shorter or taller, or turns
        TRect& m = monitors[static_cast<std::size_t>(Between(0, static_cast<int>(monitors.size()) - 1))];
        const TSize size = MonitorSizes[static_cast<std::size_t>(Between(0, MonitorSizes.size() - 1))];
        const TRect before = m;
        m.Right = m.Left + size.Width;
        m.Bottom = m.Top + size.Height;
        for (const TRect& other : monitors)
            if (&other != &m && Overlap(other, m)) m = before;
    } else {
        NewLayout();
    }
    FDesktop.Width = monitors.front().Right - monitors.front().Left;
    FDesktop.Height = monitors.front().Bottom - monitors.front().Top;
    // As the system does, windows left on no monitor come onto the primary.
    for (test::TScriptedWindow& w : FDesktop.Windows) {
        if (w.ClassName == CreatureClassName ||
            std::any_of(monitors.begin(), monitors.end(), [&](const TRect& m) { return Overlap(m, w.Rect); }))
            continue;
        const TRect& p = monitors.front();
        FDesktop.Move(w.Handle, p.Left + Between(0, std::max(0, FDesktop.Width - 200)) - w.Rect.Left,
                      p.Top + Between(0, std::max(0, FDesktop.Height - 100)) - w.Rect.Top);
    }
    std::string all;
    for (const TRect& m : monitors) all += Text(m);
    Say("monitors " + all);
}

void TChurn::NewLayout() {
    const TSize size = MonitorSizes[static_cast<std::size_t>(Between(0, MonitorSizes.size() - 1))];
    FDesktop.Monitors = {{0, 0, size.Width, size.Height}};
    const int more = Between(0, 3);
    for (int i = 0; i < more; ++i) AddMonitor();
    if (FDesktop.Monitors.size() > 1 && Chance(0.3))
        SetPrimary(static_cast<std::size_t>(Between(1, static_cast<int>(FDesktop.Monitors.size()) - 1)),
                   Chance(0.5));
    FDesktop.Width = FDesktop.Monitors.front().Right - FDesktop.Monitors.front().Left;
    FDesktop.Height = FDesktop.Monitors.front().Bottom - FDesktop.Monitors.front().Top;
}

// Beside, above or below one already there, flush or with a gap, shifted along the shared side.
bool TChurn::AddMonitor() {
    std::vector<TRect>& monitors = FDesktop.Monitors;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const TRect at =
            monitors[static_cast<std::size_t>(Between(0, static_cast<int>(monitors.size()) - 1))];
        const TSize s = MonitorSizes[static_cast<std::size_t>(Between(0, MonitorSizes.size() - 1))];
        const int gap = Chance(0.7) ? 0 : Between(1, 300);
        TRect r;
        switch (Between(0, 3)) {
        case 0: // right
            r.Left = at.Right + gap;
            r.Top = at.Top + Between(-s.Height / 2, (at.Bottom - at.Top) / 2);
            break;
        case 1: // left
            r.Left = at.Left - gap - s.Width;
            r.Top = at.Top + Between(-s.Height / 2, (at.Bottom - at.Top) / 2);
            break;
        case 2: // above
            r.Top = at.Top - gap - s.Height;
            r.Left = at.Left + Between(-s.Width / 2, (at.Right - at.Left) / 2);
            break;
        default: // below
            r.Top = at.Bottom + gap;
            r.Left = at.Left + Between(-s.Width / 2, (at.Right - at.Left) / 2);
            break;
        }
        r.Right = r.Left + s.Width;
        r.Bottom = r.Top + s.Height;
        if (std::none_of(monitors.begin(), monitors.end(), [&](const TRect& m) { return Overlap(m, r); })) {
            monitors.push_back(r);
            return true;
        }
    }
    return false;
}

// Another monitor becomes the primary; on Windows the primary is at the origin, so everything moves.
void TChurn::SetPrimary(std::size_t index, bool toOrigin) {
    std::vector<TRect>& monitors = FDesktop.Monitors;
    std::swap(monitors[0], monitors[index]);
    if (!toOrigin) return;
    const int dx = -monitors[0].Left, dy = -monitors[0].Top;
    for (TRect& m : monitors) m = {m.Left + dx, m.Top + dy, m.Right + dx, m.Bottom + dy};
}

} // namespace quop::soak
