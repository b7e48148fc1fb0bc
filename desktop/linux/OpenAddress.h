#pragma once
// Opening a web address in the user's browser with xdg-open: started directly with an argument
// vector (never through a shell), and only for https addresses. When the browser cannot be
// started, one line on the message stream says so and names the address.

#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace quop {

// Whether the address may be handed to the browser: https, no spaces or control characters.
bool IsOpenableAddress(std::string_view address);

class TAddressOpener {
public:
    explicit TAddressOpener(const char* program = "xdg-open", std::FILE* messages = stderr)
        : FProgram(program), FMessages(messages) {}
    ~TAddressOpener();

    // Starts the program for the address; false when the address is refused or nothing started
    // (said on the message stream).
    bool Open(std::string_view address);
    // Collects the programs that have ended, so none lingers as a zombie, and says which of them
    // failed.
    void Reap();
    // Whether a program started here has not been collected yet.
    bool Waiting() const { return !FRunning.empty(); }

private:
    struct TRunning {
        pid_t Pid;
        std::string Address;
    };
    void Say(const std::string& why, const std::string& address);

    const char* FProgram;
    std::FILE* FMessages;
    std::vector<TRunning> FRunning;
};

} // namespace quop
