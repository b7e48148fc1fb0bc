#include "tests/e2e-x11/E2eCreature.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quop::e2e {

using namespace std::chrono_literals;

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
    if (!Reaped()) {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }
    std::filesystem::remove(FErrors);
}

bool TCreatureProcess::Reaped() {
    int status = 0;
    if (!FStatus && waitpid(FPid, &status, WNOHANG) == FPid)
        FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return FStatus.has_value();
}

std::optional<int> TCreatureProcess::WaitExit(std::chrono::milliseconds limit) {
    WaitFor(limit, [&] { return Reaped(); });
    return FStatus;
}

std::string TCreatureProcess::State() {
    return Reaped() ? "ended with status " + std::to_string(*FStatus) : std::string("running");
}

std::string TCreatureProcess::Errors() const {
    std::ifstream in(FErrors);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void TCreatureProcess::Terminate() {
    if (!Reaped()) kill(FPid, SIGTERM);
}

std::string Text(const TRect& r) {
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + ")";
}

std::string Text(TPoint p) {
    return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
}

std::string Seen(TE2eDesktop& desktop, TCreatureProcess& creature) {
    std::string windows;
    for (const xcb_window_t w : desktop.Creatures()) {
        const auto owner = desktop.Cardinals(w, "_NET_WM_PID", "CARDINAL");
        const auto rect = desktop.RectOf(w);
        char id[16];
        std::snprintf(id, sizeof id, "0x%x", w);
        windows +=
            std::string(windows.empty() ? "" : ", ") + id +
            (owner.empty() ? std::string(" of no process") : " of process " + std::to_string(owner[0])) +
            (rect ? " at " + Text(*rect) : std::string(" gone")) + (desktop.Mapped(w) ? "" : " unmapped");
    }
    const auto pointer = desktop.Pointer();
    return "last seen: creature windows [" + windows + "], pointer at " +
           (pointer ? Text(*pointer) : std::string("?")) + ", process " + std::to_string(creature.Pid()) +
           " " + creature.State();
}

bool StandsOn(TE2eDesktop& desktop, xcb_window_t creature, int ground) {
    const auto rect = desktop.RectOf(creature);
    // The frog's feet stand on the line or a few pixels above or below it, as the art's ground row
    // and the landing band have it.
    return rect && rect->Bottom >= ground - 6 && rect->Bottom <= ground + 10;
}

std::optional<xcb_window_t> WaitForRest(TE2eDesktop& desktop, TCreatureProcess& creature, int ground,
                                        std::chrono::milliseconds limit) {
    std::optional<xcb_window_t> window;
    int inARow = 0;
    WaitFor(limit, [&] {
        if (!window) window = desktop.CreatureOf(creature.Pid());
        inARow = window && StandsOn(desktop, *window, ground) ? inARow + 1 : 0;
        return inARow >= 4;
    });
    return inARow >= 4 ? window : std::nullopt;
}

bool WaitForStand(TE2eDesktop& desktop, xcb_window_t creature, const std::function<int()>& ground,
                  std::chrono::milliseconds limit) {
    int inARow = 0;
    return WaitFor(limit, [&] {
        inARow = StandsOn(desktop, creature, ground()) ? inARow + 1 : 0;
        return inARow >= 2;
    });
}

bool WaitForStill(TE2eDesktop& desktop, xcb_window_t creature, std::chrono::milliseconds limit) {
    std::optional<TRect> last;
    int inARow = 0;
    return WaitFor(limit, [&] {
        const auto rect = desktop.RectOf(creature);
        inARow = rect && rect == last ? inARow + 1 : 0;
        last = rect;
        return inARow >= 4;
    });
}

namespace {

bool Near(const TRect& r, TPoint p) {
    return r.Left - 20 <= p.X && p.X < r.Right + 20 && r.Top - 20 <= p.Y && p.Y < r.Bottom + 20;
}

// The pointer on the creature's shape, where a press reaches it (it may hop away meanwhile).
std::optional<TPoint> PointOn(TE2eDesktop& desktop, xcb_window_t creature) {
    std::optional<TPoint> grip;
    WaitFor(3s, [&] {
        grip = desktop.SolidPoint(creature);
        if (!grip) return false;
        desktop.Xdotool({"mousemove", std::to_string(grip->X), std::to_string(grip->Y)});
        return desktop.PointerOver(creature);
    });
    return grip && desktop.PointerOver(creature) ? grip : std::nullopt;
}

} // namespace

bool Carry(TE2eDesktop& desktop, xcb_window_t creature, TPoint to) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto grip = PointOn(desktop, creature);
        if (!grip) continue;
        desktop.Xdotool({"mousedown", "1"});
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step) {
            desktop.Xdotool({"mousemove", std::to_string(grip->X + (to.X - grip->X) * step / steps),
                             std::to_string(grip->Y + (to.Y - grip->Y) * step / steps)});
            Sleep(30ms);
        }
        // It has followed once its window is by the pointer and keeps its place there for a few
        // ticks (it reads the desktop's events once a tick).
        std::optional<TRect> last;
        int inARow = 0;
        if (WaitFor(5s, [&] {
                const auto rect = desktop.RectOf(creature);
                inARow = rect && Near(*rect, to) && rect == last ? inARow + 1 : 0;
                last = rect;
                return inARow >= 4;
            }))
            return true;
        // It hopped away before the press reached it: let go and let it land again.
        desktop.Xdotool({"mouseup", "1"});
        WaitForStill(desktop, creature, 5s);
    }
    return false;
}

} // namespace quop::e2e
