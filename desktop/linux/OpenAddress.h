#pragma once
// Opening a web address in the user's browser with xdg-open: started directly with an argument
// vector (never through a shell), and only for https addresses.

#include <string_view>
#include <sys/types.h>
#include <vector>

namespace quop {

// Whether the address may be handed to the browser: https, no spaces or control characters.
bool IsOpenableAddress(std::string_view address);

class TAddressOpener {
public:
    explicit TAddressOpener(const char* program = "xdg-open") : FProgram(program) {}
    ~TAddressOpener();

    // Starts the program for the address; false when the address is refused or nothing started.
    bool Open(std::string_view address);
    // Collects the programs that have ended, so none lingers as a zombie.
    void Reap();

private:
    const char* FProgram;
    std::vector<pid_t> FRunning;
};

} // namespace quop
