#include "desktop/x11/OwnFrogs.h"

#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

namespace quop {

bool IsCreatureClass(std::string_view wmClass) {
    // The instance name, then the class name; each ends with a zero byte (the last may lack it).
    const std::size_t end = wmClass.find('\0');
    if (end == std::string_view::npos) return false;
    std::string_view className = wmClass.substr(end + 1);
    if (className.ends_with('\0')) className.remove_suffix(1);
    return className == "TQuop";
}

std::optional<uid_t> ProcessOwner(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    // The real user id, the first of the "Uid:" line (the folder's owner can be root instead).
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "Uid:") {
            unsigned long uid = 0;
            if (status >> uid) return static_cast<uid_t>(uid);
            return std::nullopt;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

std::string ThisMachine() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

bool IsFrogOf(const TWindowClaims& window, uid_t user, std::string_view thisMachine,
              const std::function<std::optional<uid_t>(pid_t)>& ownerOf) {
    if (!IsCreatureClass(window.WmClass) || !window.Pid) return false;
    if (thisMachine.empty() || window.Machine != thisMachine) return false;
    return ownerOf(*window.Pid) == user;
}

} // namespace quop
