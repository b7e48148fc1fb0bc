// The creature window's messages: each becomes one call of the core or of the painting, and an
// exception that leaves one of them ends the program (the loop guard).

#include "desktop/win32/LoopGuard.h"
#include "desktop/win32/Quop.h"

#include <algorithm>
#include <stdexcept>

namespace quop {

namespace {

TShiftState ShiftFrom(WPARAM wParam) {
    return {.Left = (wParam & MK_LBUTTON) != 0};
}

} // namespace

LRESULT CALLBACK TQuop::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until construction has finished and again once the window object is going away.
    auto* quop = reinterpret_cast<TQuop*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (quop == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    return Guarded([&] { return quop->Dispatch(message, wParam, lParam); });
}

LRESULT TQuop::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintSprite();
        return 0;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
        return 0;
    case WM_TIMER:
        if (wParam == 1) Timer1Timer();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_RBUTTONDBLCLK: // the second press of a quick pair of other buttons
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        return MouseMessage(message, wParam);
    case WM_LBUTTONDBLCLK:
        FormDblClick(*this);
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrA(FWindow.Window, GWLP_USERDATA, 0);
        FWindow.Window = nullptr;
        return 0;
    default:
        return ::DefWindowProcA(FWindow.Window, message, wParam, lParam);
    }
}

LRESULT TQuop::MouseMessage(UINT message, WPARAM wParam) {
    const TShiftState shift = ShiftFrom(wParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        // Moves and the release come here wherever the pointer goes during the drag.
        ::SetCapture(FWindow.Window);
        FormMouseDown(FCreature, shift, *this);
        break;
    case WM_MOUSEMOVE:
        FormMouseMove(FCreature, shift);
        break;
    case WM_LBUTTONUP:
        ::ReleaseCapture();
        FormMouseUp(FCreature);
        break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        FormMouseUp(FCreature);
        break;
    default: // a press of another button
        FormMouseDown(FCreature, shift, *this);
        break;
    }
    return message == WM_XBUTTONDOWN || message == WM_XBUTTONUP || message == WM_XBUTTONDBLCLK ? TRUE : 0;
}

void TQuop::Timer1Timer() {
    if (FClosed) return;
    FDesktop.ReadMonitors();
    quop::Timer1Timer(FCreature);
}

void TQuop::PaintSprite() {
    HWND window = FWindow.Window;
    if (!FClosed) {
        RECT client{};
        ::GetClientRect(window, &client);
        // The window's offset inside the cell.
        const TPoint offset = CellOffset();
        const int p = offset.X;
        const int q = offset.Y;
        // The cell in client coordinates, cut to the window: the frame shows there, and pure black
        // (the colour key, so nothing) everywhere else.
        RECT cell{std::max(0L, LONG{-p}), std::max(0L, LONG{-q}), std::min(client.right, LONG{FCell - p}),
                  std::min(client.bottom, LONG{FCell - q})};
        HDC dc = ::GetDC(window);
        if (dc == nullptr) throw std::runtime_error("Cannot paint the creature window");
        const int saved = ::SaveDC(dc);
        if (cell.right > cell.left && cell.bottom > cell.top)
            ::ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
        ::PatBlt(dc, 0, 0, client.right, client.bottom, BLACKNESS);
        ::RestoreDC(dc, saved);
        if (cell.right > cell.left && cell.bottom > cell.top)
            ::BitBlt(dc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
                     FFrameImage.Canvas(), cell.left + p, cell.top + q, SRCCOPY);
        ::ReleaseDC(window, dc);
    }
    // Until the first tick the default handling also sees the paint; it validates and draws nothing.
    if (FPassPaint) ::DefWindowProcA(window, WM_PAINT, 0, 0);
    ::ValidateRect(window, nullptr);
}

} // namespace quop
