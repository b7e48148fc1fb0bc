#include "tests/e2e-x11/E2eCreature.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quop::e2e {

TCreatureProcess::TCreatureProcess(const std::filesystem::path& program,
                                   const std::filesystem::path& folder) {
    static int count = 0;
    FErrors = std::filesystem::temp_directory_path() /
              ("quop-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++count) + ".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, FErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    const int failed = posix_spawn(&FPid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("e2e: cannot start " + path);
}

TCreatureProcess::~TCreatureProcess() {
    if (!FStatus) {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }
    std::filesystem::remove(FErrors);
}

std::optional<int> TCreatureProcess::WaitExit(std::chrono::milliseconds limit) {
    WaitFor(limit, [&] {
        int status = 0;
        if (!FStatus && waitpid(FPid, &status, WNOHANG) == FPid)
            FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return FStatus.has_value();
    });
    return FStatus;
}

std::string TCreatureProcess::Errors() const {
    std::ifstream in(FErrors);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void TCreatureProcess::Terminate() {
    if (!FStatus) kill(FPid, SIGTERM);
}

bool StandsOn(TE2eDesktop& desktop, xcb_window_t creature, int ground) {
    const auto rect = desktop.RectOf(creature);
    // The frog's feet are on its cell's row 81, 17 to 20 pixels below its centre, which the landing
    // band places 10 to 18 (window tops) or 10 to 20 (screen bottom) pixels above the line.
    return rect && rect->Bottom >= ground - 3 && rect->Bottom <= ground + 10;
}

std::optional<xcb_window_t> WaitForRest(TE2eDesktop& desktop, int pid, int ground,
                                        std::chrono::milliseconds limit) {
    std::optional<xcb_window_t> creature;
    int inARow = 0;
    WaitFor(limit, [&] {
        if (!creature) creature = desktop.CreatureOf(pid);
        inARow = creature && StandsOn(desktop, *creature, ground) ? inARow + 1 : 0;
        return inARow >= 4;
    });
    return inARow >= 4 ? creature : std::nullopt;
}

} // namespace quop::e2e

namespace quop::e2e {

bool WaitForStand(TE2eDesktop& desktop, xcb_window_t creature, const std::function<int()>& ground,
                  std::chrono::milliseconds limit) {
    int inARow = 0;
    return WaitFor(limit, [&] {
        inARow = StandsOn(desktop, creature, ground()) ? inARow + 1 : 0;
        return inARow >= 2;
    });
}

bool Carry(TE2eDesktop& desktop, xcb_window_t creature, TPoint to) {
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto grip = desktop.SolidPoint(creature);
        if (!grip) return false;
        desktop.Xdotool({"mousemove", std::to_string(grip->X), std::to_string(grip->Y), "mousedown", "1"});
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step) {
            desktop.Xdotool({"mousemove", std::to_string(grip->X + (to.X - grip->X) * step / steps),
                             std::to_string(grip->Y + (to.Y - grip->Y) * step / steps)});
            Sleep(30ms);
        }
        Sleep(150ms);
        const auto rect = desktop.RectOf(creature);
        if (rect && rect->Left - 20 <= to.X && to.X < rect->Right + 20 && rect->Top - 20 <= to.Y &&
            to.Y < rect->Bottom + 20)
            return true;
        desktop.Xdotool({"mouseup", "1"});
        Sleep(300ms);
    }
    return false;
}

} // namespace quop::e2e
