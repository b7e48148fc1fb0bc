#include "desktop/x11/MonitorLayout.h"

#include <algorithm>

namespace quop {

namespace {

bool Empty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

} // namespace

std::vector<TRect> ChooseMonitors(const std::vector<TReportedMonitor>& randr,
                                  const std::vector<TRect>& xinerama, int screenWidth, int screenHeight) {
    std::vector<TRect> monitors;
    auto primary = std::find_if(randr.begin(), randr.end(),
                                [](const TReportedMonitor& m) { return m.Primary && !Empty(m.Rect); });
    // None marked primary: the one at the origin, where the primary lies on Windows.
    if (primary == randr.end())
        primary = std::find_if(randr.begin(), randr.end(), [](const TReportedMonitor& m) {
            return !Empty(m.Rect) && m.Rect.Left <= 0 && m.Rect.Top <= 0 && m.Rect.Right > 0 &&
                   m.Rect.Bottom > 0;
        });
    if (primary != randr.end()) monitors.push_back(primary->Rect);
    for (auto m = randr.begin(); m != randr.end(); ++m)
        if (m != primary && !Empty(m->Rect)) monitors.push_back(m->Rect);

    if (monitors.size() <= 1) {
        std::vector<TRect> heads;
        std::copy_if(xinerama.begin(), xinerama.end(), std::back_inserter(heads),
                     [](const TRect& r) { return !Empty(r); });
        if (heads.size() > monitors.size()) monitors = std::move(heads);
    }
    if (monitors.empty() && screenWidth > 0 && screenHeight > 0)
        monitors.push_back({0, 0, screenWidth, screenHeight});
    return monitors;
}

} // namespace quop
