// The Linux program: start-up order, the event loop and the exception policy.

#include "desktop/x11/EventLoop.h"
#include "desktop/x11/Form2Host.h"
#include "desktop/x11/Quop.h"
#include "desktop/x11/SettingsModule.h"
#include "settings/Form2.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Data files are also found beside the program, so an unpacked folder runs from anywhere.
std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

// A processor fault in the loop ends the program as any other failure there does: silently, not 0.
void EndSilently(int) {
    _exit(2);
}

void EndSilentlyOnFaults() {
    struct sigaction action {};
    action.sa_handler = &EndSilently;
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(fault, &action, nullptr);
}

} // namespace

int main() {
    const std::filesystem::path programDirectory = ExecutableDirectory();
    // Made in the order the program has always made them: the creature window, then the dialog.
    std::unique_ptr<quop::TXConnection> display;
    std::unique_ptr<quop::TQuop> creature;
    std::unique_ptr<quop::TSettingsModule> settings;
    std::unique_ptr<quop::TX11Form2Host> host;
    std::unique_ptr<quop::TForm2> form2;
    try {
        display = std::make_unique<quop::TXConnection>();
        creature = std::make_unique<quop::TQuop>(*display, programDirectory);
        settings = std::make_unique<quop::TSettingsModule>(programDirectory);
        host = std::make_unique<quop::TX11Form2Host>(*creature, *settings);
        form2 = std::make_unique<quop::TForm2>(*host);
        settings->SetModel(*form2);
        creature->AttachControls(*form2);
        creature->AttachSettingsViews(*settings);
    } catch (const std::exception& error) {
        // What the exception box showed, as one line; the creature was never shown.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    try {
        quop::TEventLoop loop(*display, *creature, settings.get());
        EndSilentlyOnFaults();
        loop.Run();
    } catch (...) {
        return 1; // the exception policy: no message, nothing saved
    }
    return 0;
}
