// The Linux program: start-up order, the event loop and the exception policy.

#include "app/CommandLine.h"
#include "app/FatalSignals.h"
#include "app/ProgramFiles.h"
#include "app/WaylandProgram.h"
#include "desktop/SendAway.h"
#include "desktop/linux/SettingsModule.h"
#include "desktop/x11/EventLoop.h"
#include "desktop/x11/Form2Host.h"
#include "desktop/x11/Quop.h"
#include "settings/Form2.h"
#include "settings/SettingsLocation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <pwd.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Data files are also found beside the program, so an unpacked folder runs from anywhere.
std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

// The settings file's place; empty when the environment gives none (nothing is then saved).
std::string SettingsFilePath() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        // Started without a login's environment: the account's home.
        const passwd* account = getpwuid(getuid());
        home = account ? account->pw_dir : nullptr;
    }
    const auto file = quop::XdgSettingsFile(std::getenv("XDG_CONFIG_HOME"), home);
    return file ? file->string() : std::string();
}

// --stop: every frog of this user on the display is asked to go, and is waited for a while.
int StopEveryFrog() {
    constexpr std::chrono::seconds patience(10);
    try {
        const quop::TSendAwayResult result = quop::SendEveryFrogAway(patience);
        if (result.Stayed == 0) return 0;
        std::fprintf(stderr, "quop: %d of %d frogs did not go away within %d s\n", result.Stayed,
                     result.Asked, static_cast<int>(patience.count()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quop: %s\n", error.what());
    }
    return quop::FailureStatus;
}

// --help and --version need no display; a wrong option ends the program before it opens one.
// Returns the exit status when the command line is all there is to do.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const quop::TCommandLine line = quop::ParseCommandLine(arguments);
    switch (line.Command) {
    case quop::TCommand::Run:
        return std::nullopt;
    case quop::TCommand::Stop:
        return StopEveryFrog();
    case quop::TCommand::Misuse:
        std::fprintf(stderr, "%s\n", line.Error.c_str());
        return quop::MisuseStatus;
    case quop::TCommand::Help:
    case quop::TCommand::Version:
        break;
    }
    const std::string text = line.Command == quop::TCommand::Help ? quop::HelpText() : quop::VersionText();
    // A text that could not be written fully is a failure, as for any GNU program.
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
    quop::SayFatalSignals();
    const std::filesystem::path programDirectory = ExecutableDirectory();
    if (const std::optional<int> status = quop::RunIfWayland(programDirectory, SettingsFilePath()))
        return *status;
    // Made in the order the program has always made them: the creature window, then the dialog.
    std::unique_ptr<quop::TXConnection> display;
    std::unique_ptr<quop::TQuop> creature;
    std::unique_ptr<quop::TSettingsModule> settings;
    std::unique_ptr<quop::TX11Form2Host> host;
    std::unique_ptr<quop::TForm2> form2;
    try {
        display = std::make_unique<quop::TXConnection>();
        creature = std::make_unique<quop::TQuop>(*display, quop::DataDirectories(programDirectory));
        settings = std::make_unique<quop::TSettingsModule>(quop::ModuleDirectories(programDirectory));
        host = std::make_unique<quop::TX11Form2Host>(*creature, *settings);
        form2 = std::make_unique<quop::TForm2>(*host, SettingsFilePath(), quop::TSettingsFolder::MadeOnSave);
        settings->SetModel(*form2);
        creature->AttachControls(*form2);
        creature->AttachSettingsViews(*settings);
    } catch (const std::exception& error) {
        // What the exception box showed, as one line; the creature was never shown.
        std::fprintf(stderr, "quop: %s\n", error.what());
        return quop::FailureStatus;
    }
    std::fprintf(stderr, "quop: X11 backend; windows from the X server\n");
    try {
        quop::TEventLoop loop(*display, *creature, settings.get());
        loop.Run();
    } catch (const quop::TDisplayError& error) {
        // The server ended or the session was left: the user is told why the frog went. Nothing is
        // put away: the dialog's toolkit would only meet the broken connection again on the way.
        std::fprintf(stderr, "quop: %s\n", error.what());
        std::fflush(stderr);
        std::_Exit(quop::FailureStatus);
    } catch (...) {
        return quop::FailureStatus; // the exception policy: no message, nothing saved
    }
    return 0;
}
