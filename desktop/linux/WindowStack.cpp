#include "desktop/linux/WindowStack.h"

#include <algorithm>

namespace quop {

namespace {

TRect Shrunk(const TRect& r, const TRect& by) {
    return {r.Left + by.Left, r.Top + by.Top, r.Right - by.Right, r.Bottom - by.Bottom};
}

} // namespace

TRect VisibleRect(const TRect& frame, const TFrameParts& parts) {
    const TRect none{};
    const TRect margins = parts.Margins.value_or(none);
    if (parts.Client && parts.Decorations) {
        const TRect& d = *parts.Decorations;
        const TRect around = Shrunk(Shrunk(*parts.Client, margins), {-d.Left, -d.Top, -d.Right, -d.Bottom});
        const TRect visible{std::max(around.Left, frame.Left), std::max(around.Top, frame.Top),
                            std::min(around.Right, frame.Right), std::min(around.Bottom, frame.Bottom)};
        // A client said to lie outside its own frame is a manager's mistake: the frame holds then.
        if (visible.Left < visible.Right && visible.Top < visible.Bottom) return visible;
    }
    return Shrunk(frame, margins);
}

void TWindowStack::PushTop(THandle handle, const TRect& rect, const std::string& className) {
    FWindows.push_back({handle, rect, &className});
}

THandle TWindowStack::WindowAt(TPoint point, THandle skipped) const {
    for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it)
        if (it->Handle != skipped && Contains(it->Rect, point)) return it->Handle;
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
