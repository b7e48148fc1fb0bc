#include "desktop/x11/TopLevels.h"

#include <algorithm>

namespace quop {

namespace {

constexpr std::size_t Missing = static_cast<std::size_t>(-1);

} // namespace

std::size_t TTopLevels::IndexOf(THandle window) const {
    for (std::size_t i = 0; i < FWindows.size(); ++i)
        if (FWindows[i].Window == window) return i;
    return Missing;
}

TTopLevel* TTopLevels::Find(THandle window) {
    const std::size_t i = IndexOf(window);
    return i == Missing ? nullptr : &FWindows[i];
}

// Moves the element at `from` so that it ends up at index `to` of the resulting list.
void TTopLevels::MoveTo(std::size_t from, std::size_t to) {
    const auto begin = FWindows.begin();
    if (from < to)
        std::rotate(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(from) + 1,
                    begin + static_cast<std::ptrdiff_t>(to) + 1);
    else if (from > to)
        std::rotate(begin + static_cast<std::ptrdiff_t>(to), begin + static_cast<std::ptrdiff_t>(from),
                    begin + static_cast<std::ptrdiff_t>(from) + 1);
}

// Events already reflected in the tree read at start may come again: each one is applied so that
// applying it twice changes nothing.
void TTopLevels::Created(THandle window, const TRect& rect, bool overrideRedirect) {
    if (IndexOf(window) != Missing) return;
    TTopLevel created;
    created.Window = window;
    created.Rect = rect;
    created.OverrideRedirect = overrideRedirect;
    FWindows.push_back(std::move(created));
    FChanged = true;
}

void TTopLevels::Destroyed(THandle window) {
    const std::size_t i = IndexOf(window);
    if (i == Missing) return;
    FWindows.erase(FWindows.begin() + static_cast<std::ptrdiff_t>(i));
    FChanged = true;
}

void TTopLevels::Configured(THandle window, const TRect& rect, THandle above, bool overrideRedirect) {
    std::size_t i = IndexOf(window);
    if (i == Missing) return;
    FWindows[i].Rect = rect;
    FWindows[i].OverrideRedirect = overrideRedirect;
    if (above == NoWindow) {
        MoveTo(i, 0);
    } else {
        const std::size_t sibling = IndexOf(above);
        if (sibling != Missing) MoveTo(i, sibling < i ? sibling + 1 : sibling);
    }
    FChanged = true;
}

void TTopLevels::Mapped(THandle window, bool overrideRedirect) {
    if (TTopLevel* w = Find(window)) {
        w->Mapped = true;
        w->OverrideRedirect = overrideRedirect;
        FChanged = true;
    }
}

void TTopLevels::Unmapped(THandle window) {
    if (TTopLevel* w = Find(window)) {
        w->Mapped = false;
        FChanged = true;
    }
}

void TTopLevels::Adopted(THandle window, TPoint at, bool overrideRedirect) {
    Destroyed(window);
    TTopLevel adopted;
    adopted.Window = window;
    adopted.Rect = {at.X, at.Y, at.X, at.Y};
    adopted.OverrideRedirect = overrideRedirect;
    FWindows.push_back(std::move(adopted));
    FChanged = true;
}

void TTopLevels::Circulated(THandle window, bool toTop) {
    const std::size_t i = IndexOf(window);
    if (i == Missing) return;
    MoveTo(i, toTop ? FWindows.size() - 1 : 0);
    FChanged = true;
}

void TTopLevels::Moved(THandle window, TPoint at) {
    if (TTopLevel* w = Find(window)) {
        w->Rect = {at.X, at.Y, at.X + (w->Rect.Right - w->Rect.Left), at.Y + (w->Rect.Bottom - w->Rect.Top)};
        FChanged = true;
    }
}

} // namespace quop
