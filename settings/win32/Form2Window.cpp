#include "settings/win32/Form2Window.h"

#include "desktop/win32/LoopGuard.h"

#include <stdexcept>
#include <string>

namespace quop {

namespace {

constexpr char MessageTitle[] = "Quop"; // the program's name, as on its other message boxes

// A window class of our own with a dialog's window data, so the system's dialog procedure keeps
// the focus and the keyboard interface for it.
void RegisterDialogClass(HINSTANCE instance, WNDPROC procedure) {
    const std::string className(forms::Form2Design.ClassName);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(instance, className.c_str(), &existing)) return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className.c_str();
    if (!::RegisterClassExA(&windowClass))
        throw std::runtime_error("Cannot register the window class TForm2");
}

// A dialog frame with a close box only; above ordinary windows.
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

SIZE FrameSize(int clientWidth, int clientHeight) {
    RECT r{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&r, DialogStyle, FALSE, DialogExStyle);
    return {r.right - r.left, r.bottom - r.top};
}

int ScreenDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

} // namespace

TForm2Window::TForm2Window(HINSTANCE instance, TForm2& model)
    : FModel(model), FDpi(ScreenDpi()), FTaskbarEntry(instance) {
    const forms::TDialogDesign& design = forms::Form2Design;
    RegisterDialogClass(instance, &TForm2Window::WindowProc);
    const SIZE size = FrameSize(Scaled(design.ClientWidth), Scaled(design.ClientHeight));
    const std::string className(design.ClassName);
    const std::string caption(design.Caption);
    FWindow = ::CreateWindowExA(DialogExStyle | (design.StayOnTop ? WS_EX_TOPMOST : 0), className.c_str(),
                                caption.c_str(), DialogStyle, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy,
                                FTaskbarEntry.Handle(), nullptr, instance, nullptr);
    if (FWindow == nullptr) throw std::runtime_error("Cannot create the window TForm2");
    FTaskbarEntry.ActivatesInstead(FWindow);
    ::SetWindowLongPtrA(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    CreateControls(instance);
    ShowModelStates();
    ObserveForm2(FModel, [this] { ShowModelStates(); });
}

TForm2Window::~TForm2Window() {
    ObserveForm2(FModel, nullptr);
    if (FWindow != nullptr) {
        ::SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
        ::DestroyWindow(FWindow);
    }
    if (FFont != nullptr) ::DeleteObject(FFont);
}

void TForm2Window::Show() {
    if (!FPlaced) PlaceInTheCentre();
    FPlaced = true;
    FTaskbarEntry.Show();
    ::ShowWindow(FWindow, SW_SHOW);
    ::SetForegroundWindow(FWindow);
}

void TForm2Window::Hide() {
    ::ShowWindow(FWindow, SW_HIDE);
    FTaskbarEntry.Hide();
}

THandle TForm2Window::Handle() {
    return reinterpret_cast<THandle>(FWindow);
}

void TForm2Window::ShowMessage(const std::string& text) {
    ::MessageBoxA(FWindow, text.c_str(), MessageTitle, MB_OK | MB_ICONERROR);
}

bool TForm2Window::PreTranslateMessage(MSG& message) {
    if (FWindow == nullptr || !::IsWindowVisible(FWindow)) return false;
    if (message.hwnd != FWindow && !::IsChild(FWindow, message.hwnd)) return false;
    return ::IsDialogMessageA(FWindow, &message) != FALSE;
}

void TForm2Window::PlaceInTheCentre() {
    RECT r{};
    ::GetWindowRect(FWindow, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    ::SetWindowPos(FWindow, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm2Window::ShowModelStates() {
    for (const forms::TControlDesign& c : forms::Form2Controls) {
        if (c.Kind != forms::TControlKind::CheckBox && c.Kind != forms::TControlKind::LatchingButton)
            continue;
        HWND control = FControls[static_cast<std::size_t>(c.Id)];
        const WPARAM state = ShownChecked(FModel, c.Id) ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<WPARAM>(::SendMessageA(control, BM_GETCHECK, 0, 0)) != state)
            ::SendMessageA(control, BM_SETCHECK, state, 0);
    }
}

LRESULT CALLBACK TForm2Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<TForm2Window*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (form == nullptr) return ::DefDlgProcA(window, message, wParam, lParam);
    return Guarded([&] { return form->Dispatch(message, wParam, lParam); });
}

LRESULT TForm2Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CLOSE: // the close box: the same as "OK"
        FModel.Button1Click();
        return 0;
    default:
        return ::DefDlgProcA(FWindow, message, wParam, lParam);
    }
}

} // namespace quop
