#include "desktop/linux/OpenAddress.h"

#include <algorithm>
#include <csignal>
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
    if (failed) return false;
    FRunning.push_back(pid);
    return true;
}

void TAddressOpener::Reap() {
    std::erase_if(FRunning, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace quop
