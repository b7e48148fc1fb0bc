#include "core/LookAhead.h"

#include "core/Random.h"

namespace quop {

namespace {

// Everything a tick does outside the creature's state and position ends here as "changed".
struct TSpeculation {
    bool Changed = false;
};

class TShadowWindow final : public TCreatureWindow {
public:
    TShadowWindow(TCreatureWindow& real, const TShowJudge& judge, TSpeculation& speculation)
        : FReal(real), FJudge(judge), FSpeculation(speculation), FBounds(real.Bounds()) {
        TCreatureWindow::operator=(real); // the position fields
    }

    THandle Handle() override { return FReal.Handle(); }
    TRect Bounds() const override { return FBounds; }
    void SetVisible(bool) override { FSpeculation.Changed = true; }
    void CopyFrame(TStrip strip, int k) override {
        FStrip = strip;
        FFrame = k;
    }
    void Invalidate() override {}
    void SetBounds(int left, int top, int width, int height) override {
        const TRect bounds = BoundsRect(left, top, width, height);
        if (FJudge.ShowsChange(*this, FStrip, FFrame, bounds)) FSpeculation.Changed = true;
        FBounds = bounds;
    }

private:
    TCreatureWindow& FReal;
    const TShowJudge& FJudge;
    TSpeculation& FSpeculation;
    TRect FBounds;
    TStrip FStrip = stQuop1;
    int FFrame = 0;
};

// Queries reach the real desktop; what would be heard or started does not.
class TShadowDesktop final : public TDesktop {
public:
    TShadowDesktop(TDesktop& real, TSpeculation& speculation) : FReal(real), FSpeculation(speculation) {}

    int ScreenWidth() override { return FReal.ScreenWidth(); }
    int ScreenHeight() override { return FReal.ScreenHeight(); }
    int MonitorCount() override { return FReal.MonitorCount(); }
    TRect MonitorRect(int index) override { return FReal.MonitorRect(index); }
    THandle WindowFromPoint(TPoint point) override { return FReal.WindowFromPoint(point); }
    THandle WindowFromPointBeneath(TPoint point, THandle skipped) override {
        return FReal.WindowFromPointBeneath(point, skipped);
    }
    bool GetWindowRect(THandle window, TRect& rect) override { return FReal.GetWindowRect(window, rect); }
    int GetClassNameA(THandle window, char* buffer, int size) override {
        return FReal.GetClassNameA(window, buffer, size);
    }
    TPoint CursorPos() override { return FReal.CursorPos(); }
    void PlaySoundA(const char*) override { FSpeculation.Changed = true; }
    void ShowWindow(THandle) override { FSpeculation.Changed = true; }
    void ShellExecuteA(THandle, const char*) override { FSpeculation.Changed = true; }

private:
    TDesktop& FReal;
    TSpeculation& FSpeculation;
};

// Options are read as they are; a released button would show in the dialog.
class TShadowControls final : public TDialogControls {
public:
    TShadowControls(const TDialogControls& real, TSpeculation& speculation)
        : FReal(real), FSpeculation(speculation) {}

    bool Checked(TOption option) const override { return FReal.Checked(option); }
    bool Down(TPanelButton button) const override { return FReal.Down(button); }
    void Release(TPanelButton) override { FSpeculation.Changed = true; }
    void LoadSettings() override { FSpeculation.Changed = true; }

private:
    const TDialogControls& FReal;
    TSpeculation& FSpeculation;
};

// Puts the generator back however the look-ahead ends.
class TRandomRestorer {
public:
    TRandomRestorer() : FState(RandomState()) {}
    ~TRandomRestorer() { SetRandomState(FState); }
    TRandomRestorer(const TRandomRestorer&) = delete;
    TRandomRestorer& operator=(const TRandomRestorer&) = delete;

private:
    std::uint64_t FState;
};

} // namespace

int QuietTicksAhead(TCreature& creature, const TShowJudge& judge, int limit) {
    if (creature.State.FirstTickPending) return 0;
    const TRandomRestorer restorer;
    TSpeculation speculation;
    TCreatureState state = creature.State;
    TShadowWindow window(creature.Window, judge, speculation);
    TShadowDesktop desktop(creature.Desktop, speculation);
    TShadowControls controls(creature.Controls, speculation);
    TCreature shadow{state, window, desktop, controls, creature.FrameBoundsTable};
    int quiet = 0;
    while (quiet < limit) {
        Timer1Timer(shadow);
        if (speculation.Changed) break;
        ++quiet;
    }
    return quiet;
}

} // namespace quop
