#pragma once
// Which windows on a display are this user's frogs, by what the window says of itself (class
// TQuop, machine, process id) and who owns that process here. No display is needed to decide.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quop {

// Whether a WM_CLASS value ("instance\0class\0") names the creature's class TQuop.
bool IsCreatureClass(std::string_view wmClass);

// The user that owns a process of this machine; none when there is no such process.
std::optional<uid_t> ProcessOwner(pid_t pid);

// This machine's name as windows give it in WM_CLIENT_MACHINE; empty when it cannot be had.
std::string ThisMachine();

// What a top-level window says of itself; a missing property is empty or none.
struct TWindowClaims {
    std::string WmClass;
    std::string Machine;      // WM_CLIENT_MACHINE
    std::optional<pid_t> Pid; // _NET_WM_PID
};

// A creature window whose process runs on this machine and belongs to the user. A process id
// means something only on the machine that names it, and another user's frogs are never touched.
bool IsFrogOf(const TWindowClaims& window, uid_t user, std::string_view thisMachine,
              const std::function<std::optional<uid_t>(pid_t)>& ownerOf = ProcessOwner);

} // namespace quop
