// The Windows program: start-up order, the message loop and the exception policy.

#include "desktop/SendAway.h"
#include "desktop/win32/Form2Host.h"
#include "desktop/win32/LoopGuard.h"
#include "desktop/win32/Quop.h"
#include "settings/Form2.h"
#include "settings/win32/Form2Window.h"

#include <chrono>
#include <exception>
#include <string>
#include <string_view>

#include <windows.h>

namespace {

constexpr char Title[] = "Quop"; // the caption of the program's message boxes

// A processor fault ends the program silently, with the fault's code as its exit code (as the
// system would, without its error report): never 0, and never the status of a wrong command line.
LONG WINAPI EndSilently(EXCEPTION_POINTERS* fault) {
    ::ExitProcess(
        fault != nullptr && fault->ExceptionRecord != nullptr ? fault->ExceptionRecord->ExceptionCode : 1);
}

// The one option: "--stop" alone, with any spaces around it.
bool AsksToStop(std::string_view commandLine) {
    const auto first = commandLine.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const auto last = commandLine.find_last_not_of(" \t");
    return commandLine.substr(first, last - first + 1) == "--stop";
}

// quop.exe --stop: every frog of this session is sent away; 1 (said in a box) when one stays.
int StopEveryFrog() {
    constexpr std::chrono::seconds patience(10);
    const quop::TSendAwayResult result = quop::SendEveryFrogAway(patience);
    if (result.Stayed == 0) return 0;
    const std::string text = std::to_string(result.Stayed) + " of " + std::to_string(result.Asked) +
                             " frogs did not go away within " + std::to_string(patience.count()) + " s.";
    ::MessageBoxA(nullptr, text.c_str(), Title, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return 1;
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

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::SetUnhandledExceptionFilter(&EndSilently);
    if (commandLine != nullptr && AsksToStop(commandLine)) return StopEveryFrog();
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
