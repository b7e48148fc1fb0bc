// The Windows program: start-up order, the message loop and the exception policy.

#include "desktop/win32/Form2Host.h"
#include "desktop/win32/LoopGuard.h"
#include "desktop/win32/Quop.h"
#include "settings/Form2.h"
#include "settings/win32/Form2Window.h"

#include <exception>

#include <windows.h>

namespace {

constexpr char Title[] = "Quop"; // the caption of the program's message boxes

// A processor fault ends the program as any other failure in the loop does: silently, not 0.
LONG WINAPI EndSilently(EXCEPTION_POINTERS*) {
    ::ExitProcess(2);
}

int RunMessageLoop(quop::TForm2Window& dialog) {
    MSG message{};
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (dialog.PreTranslateMessage(message)) continue; // the dialog's keyboard interface
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return quop::LoopFailed() ? 1 : static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(&EndSilently);
    try {
        quop::TQuop quop(instance);
        quop::TWin32Form2Host host(quop);
        quop::TForm2 form2(host);
        quop.AttachControls(form2);
        quop::TForm2Window form2Window(instance, form2); // hidden until the creature asks for it
        quop.AttachSettingsView(&form2Window);
        quop.Show();
        return RunMessageLoop(form2Window);
    } catch (const std::exception& error) {
        // The creature is gone already: the box stands alone.
        ::MessageBoxA(nullptr, error.what(), Title, MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return 1;
    }
}
