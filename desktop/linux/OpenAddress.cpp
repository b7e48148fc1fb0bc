#include "desktop/linux/OpenAddress.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace quop {

bool IsOpenableAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || address.substr(0, scheme.size()) != scheme) return false;
    return std::none_of(address.begin(), address.end(),
                        [](char ch) { return static_cast<unsigned char>(ch) <= ' ' || ch == '\x7f'; });
}

TAddressOpener::~TAddressOpener() {
    Reap();
}

bool TAddressOpener::Open(std::string_view address) {
    Reap();
    if (!IsOpenableAddress(address)) return false;
    std::string program(FProgram);
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The browser starts with default signal handling, not with the signals the loop holds back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed) {
        Say(program + ": " + std::strerror(failed), argument);
        return false;
    }
    FRunning.push_back({pid, std::move(argument)});
    return true;
}

void TAddressOpener::Reap() {
    std::erase_if(FRunning, [this](const TRunning& running) {
        int status = 0;
        const pid_t ended = waitpid(running.Pid, &status, WNOHANG);
        if (ended == 0) return false;
        // xdg-open ends non-zero when it finds no browser or the browser refuses (see xdg-open(1)).
        if (ended == running.Pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Say(std::string(FProgram) + " ended with status " + std::to_string(WEXITSTATUS(status)),
                running.Address);
        else if (ended == running.Pid && WIFSIGNALED(status))
            Say(std::string(FProgram) + " was ended by signal " + std::to_string(WTERMSIG(status)),
                running.Address);
        return true;
    });
}

void TAddressOpener::Say(const std::string& why, const std::string& address) {
    if (FMessages == nullptr) return;
    std::fprintf(FMessages, "quop: cannot start the browser (%s); the page is %s\n", why.c_str(),
                 address.c_str());
    std::fflush(FMessages);
}

} // namespace quop
