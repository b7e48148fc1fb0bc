#include "desktop/win32/Quop.h"

#include "assets/DataPath.h"
#include "assets/FrameBoundsFile.h"
#include "assets/FrameBoundsInUse.h"
#include "assets/ResourceModule.h"
#include "assets/ScaledStrips.h"
#include "assets/Strips.h"
#include "core/Random.h"
#include "forms/QuopDesign.h"

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

namespace quop {

namespace {

constexpr UINT_PTR Timer1 = 1;

// The screen's scale, one of those the art comes in: the system's dots per inch over 96.
double ScreenScale() {
    using TGetDpiForSystem = UINT(WINAPI*)();
    const auto getDpiForSystem = reinterpret_cast<TGetDpiForSystem>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForSystem")));
    int dpi = getDpiForSystem ? static_cast<int>(getDpiForSystem()) : 0;
    if (dpi <= 0) {
        HDC screen = ::GetDC(nullptr);
        dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ::ReleaseDC(nullptr, screen);
    }
    return SupportedScale(dpi / 96.0);
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    const std::string className(forms::QuopDesign.ClassName);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(instance, className.c_str(), &existing)) return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = forms::QuopDesign.AcceptsDoubleClicks ? CS_DBLCLKS : 0;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    windowClass.hbrBackground = nullptr; // never erased
    windowClass.lpszClassName = className.c_str();
    if (!::RegisterClassExA(&windowClass)) throw std::runtime_error("Cannot register the window class TQuop");
}

// The module's file named in full, so that the library loader looks nowhere else (its search would
// try the system's folders for a module missing here).
std::filesystem::path ModuleFile(const std::vector<std::filesystem::path>& dataDirectories) {
    const std::filesystem::path found = FindDataFile(ResourceModuleName, dataDirectories);
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(found, error);
    return error ? found : full;
}

} // namespace

TQuop::TWindowHandle::~TWindowHandle() {
    if (Window != nullptr) ::DestroyWindow(Window);
}

TQuop::TQuop(HINSTANCE instance, const std::vector<std::filesystem::path>& dataDirectories) {
    const forms::TCreatureWindowDesign& design = forms::QuopDesign;
    RegisterWindowClass(instance, &TQuop::WindowProc);
    // Layered with a black colour key: black pixels are transparent and what lies beneath shows,
    // which a window cannot capture from its own surface on a compositing desktop. A tool window
    // has no taskbar entry; the creature never takes the focus.
    const DWORD exStyle =
        WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | (design.StayOnTop ? WS_EX_TOPMOST : 0);
    const std::string className(design.ClassName);
    const std::string text(design.WindowText);
    FWindow.Window =
        ::CreateWindowExA(exStyle, className.c_str(), text.c_str(), WS_POPUP, 0, 0, design.ClientWidth,
                          design.ClientHeight, nullptr, nullptr, instance, nullptr);
    if (FWindow.Window == nullptr) throw std::runtime_error("Cannot create the window TQuop");
    ::SetLayeredWindowAttributes(FWindow.Window, RGB(0, 0, 0), 0, LWA_COLORKEY);
    FBounds = {0, 0, design.ClientWidth, design.ClientHeight};
    FPhysical = FBounds;
    // Ticks arrive once the message loop runs.
    ::SetTimer(FWindow.Window, Timer1, static_cast<UINT>(design.TimerIntervalMs), nullptr);

    FPassPaint = true;
    SeedRandom(ClockSeed(std::time(nullptr), ::GetCurrentProcessId()));
    const double scale = ScreenScale();
    FLogical.SetScale(TScale(scale));
    const std::filesystem::path moduleFile = ModuleFile(dataDirectories);
    ResourceModule.Open(moduleFile);
    if (scale == 1.0) {
        StripImages = LoadStripBitmaps(ResourceModule.Handle());
    } else {
        TScaledStrips scaled = LoadScaledStripBitmaps(moduleFile, scale);
        StripImages = std::move(scaled.Bitmaps);
        FScaledBoxes = scaled.Boxes;
        FCell = scaled.Cell;
    }
    FFrameImage = TGdiImage::Blank(FCell, FCell);
    FBackImage = TGdiImage::Blank(FCell, FCell);
    FComposeImage = TGdiImage::Blank(FCell, FCell);
    FDesktop.SetSoundModule(ResourceModule.Handle());
    // What a missing or empty file does not give is measured from the art (read as data, at 100 %),
    // and every value is kept inside the cell.
    std::optional<TResourceModule> art;
    FFrameBounds = FrameBoundsInUse(ReadFrameBounds(FindDataFile(FrameBoundsFileName, dataDirectories)),
                                    [&art, &moduleFile](TStrip strip) {
                                        if (!art) art = TResourceModule::Open(moduleFile);
                                        return LoadStrip(*art, strip);
                                    });
    FGround = {FrameBounds(FFrameBounds, stQuop1, 0).Bottom, FScaledBoxes[FirstFrameOf(stQuop1)].Bottom};
    CopyFrame(stQuop1, 0);
    SetInitialState(FCreature);

    ::SetWindowLongPtrA(FWindow.Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TQuop::~TQuop() {
    if (FWindow.Window != nullptr) ::SetWindowLongPtrA(FWindow.Window, GWLP_USERDATA, 0);
}

void TQuop::Show() {
    if (FWindow.Window != nullptr) ::ShowWindow(FWindow.Window, SW_SHOWNA);
}

void TQuop::Close() {
    if (FWindow.Window == nullptr) return;
    FormClose();
    ::DestroyWindow(FWindow.Window);
}

void TQuop::SetStayOnTop(bool stayOnTop) {
    if (FWindow.Window == nullptr) return;
    ::SetWindowPos(FWindow.Window, stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

THandle TQuop::Handle() {
    return ToHandle(FWindow.Window);
}

void TQuop::SetVisible(bool visible) {
    // The class library's view only: the window stays on the screen, and being a tool window it
    // has no taskbar entry to lose.
    FVisible = visible;
}

void TQuop::CopyFrame(TStrip strip, int k) {
    if (FClosed) return;
    FShownIndex = FirstFrameOf(strip) + k;
    const TGdiImage& source = StripImages[strip];
    ::BitBlt(FFrameImage.Canvas(), 0, 0, FCell, FCell, source.Canvas(), 0, FCell * k, SRCCOPY);
}

void TQuop::Invalidate() {
    if (FWindow.Window != nullptr) ::InvalidateRect(FWindow.Window, nullptr, FALSE);
}

void TQuop::SetBounds(int left, int top, int width, int height) {
    // A rectangle with its sides crossed gives an empty window rather than a failed call.
    const TRect bounds{left, top, left + (width > 0 ? width : 0), top + (height > 0 ? height : 0)};
    const TScale& scale = FLogical.Scale();
    const TRect physical = scale.Factor() == 1.0
                               ? bounds
                               : PhysicalWindow(scale, bounds, FFrameBounds.Rects[FShownIndex],
                                                FScaledBoxes[FShownIndex], FGround);
    if ((bounds == FBounds && physical == FPhysical) || FWindow.Window == nullptr) return;
    FBounds = bounds;
    FPhysical = physical;
    // No pixels travel with the move: the whole window was invalidated and is painted anew.
    ::SetWindowPos(FWindow.Window, nullptr, physical.Left, physical.Top, physical.Right - physical.Left,
                   physical.Bottom - physical.Top,
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOCOPYBITS);
}

// The animation places the window over the frame's box in the cell, so the box's corner is the
// window's place in the cell. (Worked out from the window's and the cell's screen positions, the two
// truncations put the picture a pixel right of and below the window whenever the position has a
// fraction, losing the frame's top row and left column.)
TPoint TQuop::CellOffset() const {
    if (FLogical.Scale().Factor() != 1.0)
        return {FScaledBoxes[FShownIndex].Left, FScaledBoxes[FShownIndex].Top};
    if (FFrameShown) return {FShownFrame.Left, FShownFrame.Top};
    return {Trunc(FBounds.Left - (FPosX - FAnchorX)), Trunc(FBounds.Top - (FPosY - FAnchorY))};
}

void TQuop::FormClose() {
    if (FClosed) return;
    FClosed = true;
    ::KillTimer(FWindow.Window, Timer1);
    // The croak plays from the module's memory: stop it before the module goes.
    FDesktop.StopSound();
    FDesktop.SetSoundModule(nullptr);
    FFrameImage.Release();
    FBackImage.Release();
    FComposeImage.Release();
    for (TGdiImage& strip : StripImages) strip.Release();
    ResourceModule.Release();
}

void TQuop::ShowSettingsDialog() {
    if (FSettingsView != nullptr) FSettingsView->Show();
}

void TQuop::CloseCreatureWindow() {
    Close();
}

} // namespace quop
