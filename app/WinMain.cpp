// The Windows program: start-up order, the message loop and the exception policy.

#include "app/DataAdvice.h"
#include "assets/DataPath.h"
#include "assets/ResourceError.h"
#include "desktop/SendAway.h"
#include "desktop/win32/Form2Host.h"
#include "desktop/win32/LoopGuard.h"
#include "desktop/win32/Quop.h"
#include "settings/Form2.h"
#include "settings/win32/Form2Window.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace {

constexpr wchar_t Title[] = L"Quop"; // the caption of the program's message boxes

// The folder of quop.exe, where the data is looked for after the current folder; empty when the
// system does not say.
std::filesystem::path ProgramDirectory() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return std::filesystem::path(name.substr(0, length)).parent_path();
        name.resize(name.size() * 2);
    }
}

// The creature is gone already: the box stands alone. The text is UTF-8, so any folder's name shows.
void ShowStartFailure(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    ::MessageBoxW(nullptr, wide.c_str(), Title, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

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
    const std::wstring wide(text.begin(), text.end()); // digits and ASCII only
    ::MessageBoxW(nullptr, wide.c_str(), Title, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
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
    // The data is looked for in the current folder, as it always was, then beside the program, so a
    // shortcut or a prompt in another folder starts the frog as well; the settings file stays where
    // the current folder puts it.
    const std::vector<std::filesystem::path> dataDirectories{ProgramDirectory()};
    try {
        quop::TQuop quop(instance, dataDirectories);
        quop::TWin32Form2Host host(quop);
        quop::TForm2 form2(host);
        quop.AttachControls(form2);
        quop::TForm2Window form2Window(instance, form2); // hidden until the creature asks for it
        quop.AttachSettingsView(&form2Window);
        quop.Show();
        return RunMessageLoop(form2Window);
    } catch (const quop::TResourceError& error) {
        // The program's own text, then where the module was looked for and what to do.
        ShowStartFailure(
            std::string(error.what()) + "\n" +
            quop::MissingDataAdvice(quop::DataFilePlaces(quop::ResourceModuleName, dataDirectories)));
        return 1;
    } catch (const std::exception& error) {
        ShowStartFailure(error.what());
        return 1;
    }
}
