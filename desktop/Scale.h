#pragma once
// Logical and physical pixels. The creature lives in logical pixels, so it moves, lands and looks
// the same relative to the desktop at any scale; a backend works in the platform's physical pixels
// and converts at the desktop's boundary with one factor, physical = logical x scale.

#include "core/Desktop.h"

#include <vector>

namespace quop {

class TScale {
public:
    explicit TScale(double factor = 1.0) : FFactor(factor > 0 ? factor : 1.0) {}
    double Factor() const { return FFactor; }

    // Logical pixel c covers the physical pixels from ToPhysicalEdge(c) up to ToPhysicalEdge(c + 1).
    std::int32_t ToPhysicalEdge(std::int32_t logical) const;
    // The logical pixel that covers a physical one. A window's edges convert so: its logical top is
    // the row that holds its physical top, so what stands on the row above ends at or above it.
    std::int32_t ToLogical(std::int32_t physical) const;
    // The last physical pixel of a logical one: a logical point lies in a window when it does, which
    // agrees with the window's converted edges.
    std::int32_t ToPhysicalPoint(std::int32_t logical) const;

    TRect ToLogical(const TRect& physical) const;
    TPoint ToPhysical(TPoint logical) const;

private:
    double FFactor;
};

// The platform's desktop seen in logical pixels: every coordinate that crosses is converted; names,
// sounds and the rest pass as they are. At scale 1 it changes nothing.
class TScaledDesktop final : public TDesktop {
public:
    TScaledDesktop(TDesktop& physical, TScale scale) : FPhysical(physical), FScale(scale) {}

    const TScale& Scale() const { return FScale; }
    void SetScale(TScale scale) {
        FScale = scale;
        FMonitors.clear();
    }

    int ScreenWidth() override;
    int ScreenHeight() override;
    int MonitorCount() override { return FPhysical.MonitorCount(); }
    // Converted once for as long as the platform reports the same rectangle: the creature asks for
    // every monitor several times in each motion step, and the monitors change once a tick at most.
    TRect MonitorRect(int index) override;
    THandle WindowFromPoint(TPoint point) override {
        return FPhysical.WindowFromPoint(FScale.ToPhysical(point));
    }
    THandle WindowFromPointBeneath(TPoint point, THandle skipped) override {
        return FPhysical.WindowFromPointBeneath(FScale.ToPhysical(point), skipped);
    }
    bool GetWindowRect(THandle window, TRect& rect) override;
    int GetClassNameA(THandle window, char* buffer, int size) override {
        return FPhysical.GetClassNameA(window, buffer, size);
    }
    TPoint CursorPos() override;
    void PlaySoundA(const char* resourceName) override { FPhysical.PlaySoundA(resourceName); }
    void ShowWindow(THandle window) override { FPhysical.ShowWindow(window); }
    void ShellExecuteA(THandle owner, const char* address) override {
        FPhysical.ShellExecuteA(owner, address);
    }

private:
    struct TConvertedMonitor {
        bool Converted = false;
        TRect Physical;
        TRect Logical;
    };

    TDesktop& FPhysical;
    TScale FScale;
    std::vector<TConvertedMonitor> FMonitors;
};

// The ground line of the art (the row a standing frog's feet end on) at 100 % and at the scale.
struct TGroundLines {
    std::int32_t Logical;
    std::int32_t Scaled;
};

// Where a creature window goes in physical pixels. `logical` is the window as the animation placed
// it around a frame whose 100 % cell bounds are `frame`; `scaledBox` is the same frame's visible box
// in its cell at the scale. The scaled cell's ground line goes to the physical edge of the logical
// one, so a frog standing on a window's logical top stands on its physical top; across, the cell's
// corner goes to the physical edge of its logical corner.
TRect PhysicalWindow(const TScale& scale, const TRect& logical, const TRect& frame, const TRect& scaledBox,
                     TGroundLines ground);

} // namespace quop
