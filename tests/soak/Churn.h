#pragma once
// A desktop that keeps changing for a week: application windows appear, glide, jump, shrink down to
// nothing and leave the screen; monitors of unequal sizes, with negative offsets and gaps, are
// added, removed and resized, and the primary changes. The creatures' own windows stay on top.

#include "tests/ScriptedDesktop.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quop::soak {

class TChurn {
public:
    TChurn(test::TScriptedDesktop& desktop, std::uint64_t seed);

    // One tick's changes.
    void Tick();

    // What the last Tick did, when Describe is set (for a trace).
    bool Describe = false;
    const std::string& Said() const { return FSaid; }

    std::mt19937_64& Rng() { return FRng; }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(FRng); }

    // Application windows are never more than this.
    static constexpr int MostWindows = 24;

private:
    struct TGlide {
        THandle Window;
        int DX, DY, Ticks;
    };

    std::vector<THandle> AppWindows() const;
    TRect Union() const;
    TRect SomewhereOnTheDesktop(int width, int height);
    void Say(const std::string& what);

    void OpenWindow();
    void CloseWindow(THandle window);
    void Jump(THandle window);
    void Resize(THandle window);
    void SendOffScreen(THandle window);
    void Raise(THandle window);
    void StartGlide(THandle window);
    void Glide();

    void ChangeMonitors();
    void NewLayout();
    bool AddMonitor();
    void SetPrimary(std::size_t index, bool toOrigin);

    test::TScriptedDesktop& FDesktop;
    std::mt19937_64 FRng;
    std::vector<TGlide> FGlides;
    std::string FSaid;
};

} // namespace quop::soak
