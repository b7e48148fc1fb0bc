// The settings dialog: a right-click opens it, "Save" writes the settings file (or says in a message
// box why it could not), a new creature restores it, "OK" and the close box hide it and it comes back where
// it was left, "Remove" ends it.

#include "settings/Form2Binding.h"
#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

constexpr char InitialFile[] = "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n";

template <typename T> std::unique_ptr<T, decltype(&std::free)> Own(T* reply) {
    return {reply, &std::free};
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Quoted(const std::string& bytes) {
    std::string text;
    for (char c : bytes)
        text += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return "\"" + text + "\"";
}

// The creature's settings dialog as the window manager lists it.
class TDialogWindow {
public:
    TDialogWindow(TE2eDesktop& desktop, int pid) : FDesktop(desktop), FPid(pid) {}

    // Right-clicks the resting creature and waits for the dialog; a few tries, since a creature
    // that has just started a hop is gone from under the pointer.
    bool Open(xcb_window_t creature) {
        for (int attempt = 0; attempt < 3 && !Shown(); ++attempt) {
            WaitFor(3s, [&] { return StandsOn(FDesktop, creature, FDesktop.Height()); });
            const auto at = FDesktop.SolidPoint(creature);
            if (!at) continue;
            FDesktop.Xdotool({"mousemove", std::to_string(at->X), std::to_string(at->Y), "click", "3"});
            WaitFor(10s, [&] { return Shown(); });
        }
        return Shown();
    }

    // Mapped and listed by the window manager.
    bool Shown() {
        if (!FWindow) Find();
        if (!FWindow) return false;
        auto a = Own(xcb_get_window_attributes_reply(
            FDesktop.Connection(), xcb_get_window_attributes(FDesktop.Connection(), FWindow), nullptr));
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The client area's rectangle on the screen.
    TRect Client() {
        xcb_connection_t* c = FDesktop.Connection();
        auto g = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, FWindow), nullptr));
        auto t = Own(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, FWindow, FDesktop.Root(), 0, 0), nullptr));
        if (!g || !t) return {};
        return {t->dst_x, t->dst_y, t->dst_x + g->width, t->dst_y + g->height};
    }

    xcb_window_t Window() const { return FWindow; }

    // A left click in the middle of a control where the design puts it.
    void Click(TForm2Control control) {
        const TRect client = Client();
        const TRect r = ClientBounds(control);
        FDesktop.Xdotool({"mousemove", std::to_string(client.Left + (r.Left + r.Right) / 2),
                          std::to_string(client.Top + (r.Top + r.Bottom) / 2), "click", "1"});
        Sleep(150ms);
    }

    // A message box of the same process: a managed window titled with the program's name alone.
    std::optional<xcb_window_t> MessageBox() {
        for (std::uint32_t w : FDesktop.Cardinals(FDesktop.Root(), "_NET_CLIENT_LIST", "WINDOW")) {
            const auto owner = FDesktop.Cardinals(w, "_NET_WM_PID", "CARDINAL");
            if (!owner.empty() && static_cast<int>(owner[0]) == FPid && Title(w) == "Quop" &&
                FDesktop.Mapped(w))
                return w;
        }
        return std::nullopt;
    }

private:
    void Find() {
        for (std::uint32_t w : FDesktop.Cardinals(FDesktop.Root(), "_NET_CLIENT_LIST", "WINDOW")) {
            const auto owner = FDesktop.Cardinals(w, "_NET_WM_PID", "CARDINAL");
            if (!owner.empty() && static_cast<int>(owner[0]) == FPid && Title(w).starts_with("Quop  -  by: "))
                FWindow = w;
        }
    }

    std::string Title(xcb_window_t w) {
        xcb_connection_t* c = FDesktop.Connection();
        auto reply = Own(xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr));
        if (!reply) return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    TE2eDesktop& FDesktop;
    int FPid;
    xcb_window_t FWindow = 0;
};

// A resting creature started in the case's folder with its dialog open.
struct TOpened {
    TCreatureProcess Creature;
    std::optional<xcb_window_t> Frog;
    TDialogWindow Dialog;

    TOpened(TE2eDesktop& desktop, const TCaseContext& context)
        : Creature(context.Program, context.Folder), Dialog(desktop, Creature.Pid()) {
        const auto seen = [&] { return Seen(desktop, Creature); };
        Frog = WaitForRest(desktop, Creature, desktop.Height());
        Check(Frog.has_value(), "comes to rest", seen);
        if (Frog) Check(Dialog.Open(*Frog), "a right-click opens the settings dialog", seen);
    }
    bool Ready() { return Frog && Dialog.Shown(); }
};

} // namespace

void CaseSettingsDialog(const TCaseContext& context) {
    TE2eDesktop desktop;
    TOpened opened(desktop, context);
    if (!opened.Ready()) return;
    TDialogWindow& dialog = opened.Dialog;
    const TRect client = dialog.Client();
    Check(client.Right - client.Left == 314 && client.Bottom - client.Top == 228,
          "a client area of 314 x 228");
    const int dx = (client.Left + client.Right) / 2 - desktop.Width() / 2;
    const int dy = (client.Top + client.Bottom) / 2 - desktop.Height() / 2;
    Check(std::abs(dx) <= 40 && std::abs(dy) <= 40, "about the middle of the screen the first time");
    const auto state = desktop.AtomList(dialog.Window(), "_NET_WM_STATE");
    Check(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") != state.end(), "stays on top");
    desktop.Screenshot((context.Pictures / "settings-dialog.png").string());

    // Moved by the user, hidden with "OK", shown again where it was left.
    const TRect before = dialog.Client();
    desktop.Xdotool({"windowmove", std::to_string(dialog.Window()), "100", "120"});
    TRect last = before;
    // Moved, and kept there on two looks (the window manager may place it in more than one step).
    Check(WaitFor(3s,
                  [&] {
                      const TRect now = dialog.Client();
                      const bool settled = now != before && now == last;
                      last = now;
                      return settled;
                  }),
          "moved by the user, from " + Text(before));
    const TRect moved = dialog.Client();
    dialog.Click(TForm2Control::Button1);
    Check(WaitFor(5s, [&] { return !dialog.Shown(); }), "\"OK\" hides it");
    Check(dialog.Open(*opened.Frog), "a second right-click shows it again");
    const TRect again = dialog.Client();
    Check(again.Left == moved.Left && again.Top == moved.Top,
          "shown again where it was left (" + std::to_string(again.Left) + "," + std::to_string(again.Top) +
              " after " + std::to_string(moved.Left) + "," + std::to_string(moved.Top) + ")");

    // The close box through the window manager's close action: the same as "OK".
    desktop.Xdotool({"windowactivate", "--sync", std::to_string(dialog.Window()), "key", "alt+F4"});
    Check(WaitFor(5s, [&] { return !dialog.Shown(); }), "the close box hides it");
    Check(!opened.Creature.WaitExit(300ms).has_value(), "the creature lives on; " + opened.Creature.State());
}

void CaseSettingsSaveAndRestore(const TCaseContext& context) {
    TE2eDesktop desktop;
    const std::filesystem::path file = context.Settings;
    {
        TOpened opened(desktop, context);
        if (!opened.Ready()) return;
        opened.Dialog.Click(TForm2Control::Button3);
        Check(WaitFor(5s, [&] { return ReadFile(file) == InitialFile; }),
              "\"Save\" writes the initial states, 18 bytes: " + Quoted(ReadFile(file)));
        opened.Dialog.Click(TForm2Control::cHang);
        opened.Dialog.Click(TForm2Control::cHit);
        opened.Dialog.Click(TForm2Control::Button3);
        Check(WaitFor(5s, [&] { return ReadFile(file) == "0\r\n1\r\n1\r\n0\r\n1\r\n0\r\n"; }),
              "unticked \"Sound\" and \"Collisions\" are saved: " + Quoted(ReadFile(file)));
    }
    // A new creature reads the file at its start; its own "Save" then writes what it shows.
    TOpened again(desktop, context);
    if (!again.Ready()) return;
    std::filesystem::remove(file);
    again.Dialog.Click(TForm2Control::Button3);
    Check(WaitFor(5s, [&] { return ReadFile(file) == "0\r\n1\r\n1\r\n0\r\n1\r\n0\r\n"; }),
          "a new creature restores the saved states: " + Quoted(ReadFile(file)));
    Check(!std::filesystem::exists(context.Folder / "quop.cfg"), "nothing is saved in the current directory");

    // A folder where the file belongs: the save fails, the folder stays, and a message box says so.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    Check(!again.Dialog.MessageBox().has_value(), "no message box before a save fails");
    again.Dialog.Click(TForm2Control::Button3);
    Check(WaitFor(10s, [&] { return again.Dialog.MessageBox().has_value(); }),
          "a failed save shows a message box titled \"Quop\"");
    desktop.Screenshot((context.Pictures / "settings-save-failed.png").string());
    Check(std::filesystem::is_directory(file), "the folder in the file's place stays");
    Check(!again.Creature.WaitExit(300ms).has_value(), "the creature lives on; " + again.Creature.State());
}

// Tab walks the design's order from "OK": "Sound" is next and "Save" seven further on.
void CaseSettingsKeyboard(const TCaseContext& context) {
    TE2eDesktop desktop;
    TOpened opened(desktop, context);
    if (!opened.Ready()) return;
    const std::filesystem::path file = context.Settings;
    const std::string window = std::to_string(opened.Dialog.Window());
    desktop.Xdotool({"windowactivate", "--sync", window});
    desktop.Xdotool(
        {"key", "--delay", "80", "Tab", "space", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    Check(WaitFor(5s, [&] { return ReadFile(file) == "0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n"; }),
          "Tab, Space on \"Sound\", seven Tabs and Space on \"Save\" save it unticked: " +
              Quoted(ReadFile(file)));
}

void CaseSettingsRemove(const TCaseContext& context) {
    TE2eDesktop desktop;
    TOpened opened(desktop, context);
    if (!opened.Ready()) return;
    opened.Dialog.Click(TForm2Control::cHang);
    opened.Dialog.Click(TForm2Control::Button2);
    Check(opened.Creature.WaitExit(5s) == 0,
          "\"Remove\" ends the creature with status 0; process " + opened.Creature.State());
    Check(!std::filesystem::exists(context.Settings), "and saves nothing");
}

} // namespace quop::e2e
