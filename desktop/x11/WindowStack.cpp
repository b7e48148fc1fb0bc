#include "desktop/x11/WindowStack.h"

namespace quop {

void TWindowStack::PushTop(THandle handle, const TRect& rect, const std::string& className) {
    FWindows.push_back({handle, rect, &className});
}

THandle TWindowStack::WindowAt(TPoint point) const {
    for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it)
        if (Contains(it->Rect, point)) return it->Handle;
    return NoWindow;
}

const TStackedWindow* TWindowStack::Find(THandle handle) const {
    for (const TStackedWindow& w : FWindows)
        if (w.Handle == handle) return &w;
    return nullptr;
}

bool TWindowStack::CoveredByOthers(THandle handle, std::string_view skippedClass) const {
    auto it = FWindows.begin();
    while (it != FWindows.end() && it->Handle != handle) ++it;
    if (it == FWindows.end()) return false;
    const TRect own = it->Rect;
    for (++it; it != FWindows.end(); ++it)
        if (*it->ClassName != skippedClass && Overlap(own, it->Rect)) return true;
    return false;
}

} // namespace quop
