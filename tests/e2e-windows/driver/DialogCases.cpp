// The settings dialog: what a right-click shows, the settings file it saves and a new process
// reads, the options acting on the creature at once, the control panel, the keyboard, and the
// buttons that hide the dialog or end the program.

#include "Dialog.h"
#include "Harness.h"
#include "Input.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace e2e {

namespace {

struct TBox {
    const char* Caption;
    bool Ticked; // at start, with no settings file
};
constexpr TBox Boxes[] = {{"Sound", true},
                          {"Always on top", true},
                          {"Stay on moving windows", true},
                          {"Collisions", true},
                          {"Do not jump at other quops", true},
                          {"Do not jump at anything", false}};
constexpr const char* PanelButtons[] = {"Stop", "Move", "Croak", "Turn", "Jump"};
constexpr const char* PushButtons[] = {"OK", "Save", "Remove", "Donation"};
// Whether the build names an account to donate to (tests/e2e-windows/CMakeLists.txt).
constexpr bool DonationOffered = QUOP_TEST_DONATION_OFFERED;
// "Save" with the boxes as they start: 1 1 1 1 1 0, each line ended by CR LF.
constexpr char InitialFile[] = "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n";

std::string Quoted(const std::string& bytes) {
    std::string text;
    for (char c : bytes)
        text += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return "\"" + text + "\"";
}

LONG StyleOf(HWND window) {
    return ::GetWindowLongA(window, GWL_STYLE);
}

bool Topmost(HWND window) {
    return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The states of the six boxes as "1"/"0" in the settings file's order.
std::string States(const TSettingsDialog& dialog) {
    std::string states;
    for (const TBox& box : Boxes) states += dialog.Checked(box.Caption) ? '1' : '0';
    return states;
}

// A creature from the folder with its dialog open; the case stops when either is missing.
struct TOpened {
    TCreatureProcess Quop;
    HWND Creature = nullptr;
    TSettingsDialog Dialog{Quop};

    TOpened(const std::string& folder, TCheck& check) : Quop(folder) {
        Creature = Quop.WaitForCreature();
        const auto seen = [&] { return Quop.Seen(); };
        if (!check.Expect(Creature != nullptr, "no creature window appeared", seen)) return;
        check.Expect(Quop.WaitForPlacement(), "the first tick never placed the creature", seen);
        check.Expect(Dialog.Open(Creature), "a right-click on the creature showed no dialog", seen);
    }
    bool Ready() const { return Dialog.Visible(); }
};

void ARightClickShowsTheDialog(const TWorld& world, TCheck& check) {
    TOpened opened(FreshSettingsFolder(world), check);
    if (!opened.Ready()) return;
    const TSettingsDialog& dialog = opened.Dialog;
    HWND window = dialog.Handle();
    char title[128] = {};
    ::GetWindowTextA(window, title, sizeof title);
    check.Expect(std::string(title).starts_with("Quop  -  by: "),
                 "the caption is \"" + std::string(title) + "\"");
    RECT client{};
    ::GetClientRect(window, &client);
    check.Expect(client.right == 314 && client.bottom == 228,
                 "the client area is " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    const LONG style = StyleOf(window);
    check.Expect((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU), "no title bar with a close box");
    check.Expect(!(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)), "resizable, or a min/max box");
    check.Expect(Topmost(window), "the dialog does not stay on top");
    const POINT centre = CentreOf(RectOf(window));
    check.Expect(std::abs(centre.x - world.ScreenWidth / 2) <= 1 &&
                     std::abs(centre.y - world.ScreenHeight / 2) <= 1,
                 "not centred on the screen");
    // Shown first, brought to the front a moment later.
    check.Expect(WaitFor(5000, [&] { return ::GetForegroundWindow() == window; }),
                 "the dialog is not in front");

    for (const TBox& box : Boxes) {
        HWND control = dialog.Control(box.Caption);
        if (!check.Expect(control != nullptr, std::string("no check box \"") + box.Caption + "\"")) continue;
        check.Expect((StyleOf(control) & (BS_TYPEMASK | BS_PUSHLIKE | WS_TABSTOP)) ==
                         (BS_AUTOCHECKBOX | WS_TABSTOP),
                     std::string(box.Caption) + " is not a check box and tab stop");
        check.Expect(dialog.Checked(box.Caption) == box.Ticked, std::string(box.Caption) + " starts wrong");
    }
    HWND group = dialog.Control("Control panel");
    if (check.Expect(group != nullptr, "no group box \"Control panel\""))
        check.Expect((StyleOf(group) & BS_TYPEMASK) == BS_GROUPBOX, "\"Control panel\" is not a group box");
    for (const char* caption : PanelButtons) {
        HWND control = dialog.Control(caption);
        if (!check.Expect(control != nullptr, std::string("no latching button \"") + caption + "\""))
            continue;
        check.Expect((StyleOf(control) & (BS_TYPEMASK | BS_PUSHLIKE | WS_TABSTOP)) ==
                         (BS_AUTOCHECKBOX | BS_PUSHLIKE),
                     std::string(caption) + " is not a latching button outside the tab order");
        RECT inside{};
        const RECT r = RectOf(control);
        const RECT box = group != nullptr ? RectOf(group) : RECT{};
        check.Expect(::IntersectRect(&inside, &r, &box) && ::EqualRect(&inside, &r),
                     std::string(caption) + " lies outside the group box");
        check.Expect(!dialog.Checked(caption), std::string(caption) + " starts down");
    }
    for (const char* caption : PushButtons) {
        HWND control = dialog.Control(caption);
        if (!check.Expect(control != nullptr, std::string("no push button \"") + caption + "\"")) continue;
        check.Expect((StyleOf(control) & BS_TYPEMASK) == BS_PUSHBUTTON,
                     std::string(caption) + " is not plain");
        // "Donation" takes clicks only where the build names an account to donate to.
        const bool enabled = std::string(caption) != "Donation" || DonationOffered;
        check.Expect((::IsWindowEnabled(control) != FALSE) == enabled,
                     std::string(caption) +
                         (enabled ? " is disabled" : " is enabled with no account to donate to"));
    }
    // The taskbar entry: an unowned, visible window of the program that is not a tool window.
    HWND owner = ::GetWindow(window, GW_OWNER);
    char entry[32] = {};
    if (owner != nullptr) ::GetWindowTextA(owner, entry, sizeof entry);
    check.Expect(owner != nullptr && std::string(entry) == "Quop" && ::IsWindowVisible(owner) &&
                     ::GetWindow(owner, GW_OWNER) == nullptr &&
                     !(::GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW),
                 "no taskbar entry titled Quop");
    RequestScreenshot(world, "settings-dialog");
}

void SaveWritesTheInitialStates(const TWorld& world, TCheck& check) {
    const std::string folder = FreshSettingsFolder(world);
    TOpened opened(folder, check);
    if (!opened.Ready()) return;
    opened.Dialog.Click("Save", check);
    // The program's thread saves once it gets to the click.
    WaitFor(5000, [&] { return ReadSettings(folder) == InitialFile; });
    const std::string bytes = ReadSettings(folder);
    check.Expect(bytes == InitialFile, "saved " + Quoted(bytes));
}

// A folder where the file belongs: the save fails, the folder stays, and a box owned by the dialog
// names the file and the reason.
void ASaveThatFailsSaysWhyInABox(const TWorld& world, TCheck& check) {
    const std::string folder = FreshSettingsFolder(world);
    ::CreateDirectoryA((folder + "\\quop.cfg").c_str(), nullptr);
    TOpened opened(folder, check);
    if (!opened.Ready()) return;
    opened.Dialog.Click("Save", check);
    std::vector<HWND> boxes;
    WaitFor(5000, [&] {
        boxes = opened.Quop.Windows("#32770", "Quop");
        return !boxes.empty();
    });
    if (!check.Expect(!boxes.empty(), "no message box titled Quop appeared",
                      [&] { return opened.Quop.Seen(); }))
        return;
    RequestScreenshot(world, "settings-save-failed");
    char text[512] = {};
    ::GetDlgItemTextA(boxes.front(), 0xFFFF, text, sizeof text); // a message box's text
    const std::string said = text;
    check.Expect(said.starts_with("The settings could not be saved to \"") &&
                     said.find("quop.cfg\": ") != std::string::npos,
                 "the box says \"" + said + "\"");
    check.Expect(::GetWindow(boxes.front(), GW_OWNER) == opened.Dialog.Handle(),
                 "the box belongs to the dialog");
    ::PostMessageA(boxes.front(), WM_COMMAND, IDOK, 0);
    const DWORD attributes = ::GetFileAttributesA((folder + "\\quop.cfg").c_str());
    check.Expect(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY),
                 "the folder in the file's place stays");
    ::RemoveDirectoryA((folder + "\\quop.cfg").c_str());
}

void ASavedFileIsRestoredByANewProcess(const TWorld& world, TCheck& check) {
    const std::string folder = FreshSettingsFolder(world);
    {
        TOpened opened(folder, check);
        if (!opened.Ready()) return;
        for (const char* caption : {"Sound", "Collisions", "Do not jump at anything"})
            opened.Dialog.Click(caption, check);
        check.Expect(States(opened.Dialog) == "011011", "the dialog shows " + States(opened.Dialog));
        opened.Dialog.Click("Save", check);
        const std::string expected = "0\r\n1\r\n1\r\n0\r\n1\r\n1\r\n";
        WaitFor(5000, [&] { return ReadSettings(folder) == expected; });
        const std::string bytes = ReadSettings(folder);
        check.Expect(bytes == expected, "saved " + Quoted(bytes));
    }
    TOpened again(folder, check);
    if (!again.Ready()) return;
    check.Expect(States(again.Dialog) == "011011", "a new process shows " + States(again.Dialog));
}

void AFileOfZerosUnticksEverything(const TWorld& world, TCheck& check) {
    const std::string folder = FreshSettingsFolder(world);
    WriteSettings(folder, "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    TOpened opened(folder, check);
    if (!opened.Ready()) return;
    check.Expect(!Topmost(opened.Creature), "the creature still stays on top");
    check.Expect(::IsWindowVisible(opened.Creature), "the creature is not visible");
    check.Expect(States(opened.Dialog) == "000000", "the dialog shows " + States(opened.Dialog));
}

void AlwaysOnTopActsAtOnce(const TWorld& world, TCheck& check) {
    TOpened opened(FreshSettingsFolder(world), check);
    if (!opened.Ready()) return;
    HWND creature = opened.Creature;
    check.Expect(Topmost(creature), "the creature does not start on top");
    opened.Dialog.Click("Always on top", check);
    check.Expect(WaitFor(3000, [&] { return !Topmost(creature); }), "unticked, the creature stays on top");
    check.Expect(::IsWindowVisible(creature), "unticked, the creature is no longer visible");
    opened.Dialog.Click("Always on top", check);
    check.Expect(WaitFor(3000, [&] { return Topmost(creature); }),
                 "ticked again, the creature is not on top");
    check.Expect(::IsWindowVisible(creature), "ticked again, the creature is not visible");
}

void TheTwoDoNotJumpBoxesAreCoupled(const TWorld& world, TCheck& check) {
    TOpened opened(FreshSettingsFolder(world), check);
    if (!opened.Ready()) return;
    const TSettingsDialog& dialog = opened.Dialog;
    const auto pair = [&] {
        return std::string(dialog.Checked("Do not jump at other quops") ? "1" : "0") +
               (dialog.Checked("Do not jump at anything") ? "1" : "0");
    };
    dialog.Click("Do not jump at anything", check);
    check.Expect(pair() == "11", "ticking \"anything\" shows " + pair());
    dialog.Click("Do not jump at other quops", check);
    check.Expect(pair() == "00", "unticking \"other quops\" shows " + pair());
    dialog.Click("Do not jump at anything", check);
    check.Expect(pair() == "11", "ticking \"anything\" with \"other quops\" unticked shows " + pair());
}

void TheCreatureTakesALatchedButton(const TWorld& world, TCheck& check) {
    TOpened opened(FreshSettingsFolder(world), check);
    if (!opened.Ready()) return;
    const TSettingsDialog& dialog = opened.Dialog;
    // Looked at right after each click: the creature may take the button at its next tick.
    check.Expect(dialog.ClickAndLook("Move", {"Move"}) == std::vector<bool>{true},
                 "\"Move\" did not go down");
    check.Expect(dialog.ClickAndLook("Stop", {"Stop", "Move"}) == std::vector<bool>{true, false},
                 "\"Stop\" did not go down, or \"Move\" stays down beside it");
    check.Expect(WaitFor(20000, [&] { return !dialog.Checked("Stop"); }), "\"Stop\" was never released");
    for (const char* caption : PanelButtons)
        check.Expect(!dialog.Checked(caption), std::string(caption) + " is down");
}

void TabFollowsTheDesignAndSpaceTicks(const TWorld& world, TCheck& check) {
    TOpened opened(FreshSettingsFolder(world), check);
    if (!opened.Ready()) return;
    const TSettingsDialog& dialog = opened.Dialog;
    const DWORD thread = ::GetWindowThreadProcessId(dialog.Handle(), nullptr);
    const auto focus = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        ::GetGUIThreadInfo(thread, &info);
        char text[64] = {};
        ::GetWindowTextA(info.hwndFocus, text, sizeof text);
        return std::string(text);
    };
    std::vector<const char*> order = {"OK",
                                      "Sound",
                                      "Remove",
                                      "Stay on moving windows",
                                      "Collisions",
                                      "Do not jump at other quops",
                                      "Do not jump at anything",
                                      "Always on top",
                                      "Save"};
    if (DonationOffered) order.push_back("Donation"); // a disabled button is no tab stop
    order.push_back("OK");
    WaitFor(3000, [&] { return focus() == order[0]; });
    std::string walked = focus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
        const std::string from = focus();
        PressKey(VK_TAB);
        WaitFor(3000, [&] { return focus() != from; });
        walked += " > " + focus();
    }
    std::string expected = order[0];
    for (std::size_t i = 1; i < std::size(order); ++i) expected += std::string(" > ") + order[i];
    check.Expect(walked == expected, "Tab walks " + walked);
    PressKey(VK_TAB);
    WaitFor(3000, [&] { return focus() == "Sound"; });
    PressKey(VK_SPACE);
    check.Expect(WaitFor(3000, [&] { return !dialog.Checked("Sound"); }),
                 "Space on \"Sound\" did not untick it");
}

void OkAndTheCloseBoxHideIt(const TWorld& world, TCheck& check) {
    TOpened opened(FreshSettingsFolder(world), check);
    if (!opened.Ready()) return;
    TSettingsDialog& dialog = opened.Dialog;
    HWND owner = ::GetWindow(dialog.Handle(), GW_OWNER);
    dialog.Click("Sound", check);
    ::SetWindowPos(dialog.Handle(), nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.Click("OK", check);
    check.Expect(WaitFor(3000, [&] { return !dialog.Visible(); }), "\"OK\" left the dialog shown");
    // The entry goes a moment after the dialog.
    check.Expect(WaitFor(3000, [&] { return owner == nullptr || !::IsWindowVisible(owner); }),
                 "the taskbar entry stays after \"OK\"");
    if (!check.Expect(dialog.Open(opened.Creature), "a second right-click showed no dialog")) return;
    const RECT r = RectOf(dialog.Handle());
    check.Expect(r.left == 40 && r.top == 50,
                 "shown again at " + std::to_string(r.left) + "," + std::to_string(r.top));
    ::PostMessageA(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    check.Expect(WaitFor(3000, [&] { return !dialog.Visible(); }), "the close box left the dialog shown");
    check.Expect(opened.Quop.Running(), "the close box ended the program");
    dialog.Open(opened.Creature);
    check.Expect(!dialog.Checked("Sound"), "hiding the dialog undid an option");
}

void RemoveEndsTheProgram(const TWorld& world, TCheck& check) {
    const std::string folder = FreshSettingsFolder(world);
    TOpened opened(folder, check);
    if (!opened.Ready()) return;
    opened.Dialog.Click("Sound", check);
    opened.Dialog.Click("Remove", check);
    check.Expect(opened.Quop.WaitForExit(5000), "\"Remove\" did not end the process");
    check.Expect(opened.Quop.ExitCode() == 0,
                 "ended with exit code " + std::to_string(opened.Quop.ExitCode()));
    check.Expect(ReadSettings(folder).empty(), "\"Remove\" saved the settings");
}

} // namespace

std::vector<TCase> DialogCases() {
    return {
        {"a right-click shows the settings dialog with its controls", ARightClickShowsTheDialog},
        {"Save writes 18 bytes of the initial states", SaveWritesTheInitialStates},
        {"a saved settings file is restored by a new process", ASavedFileIsRestoredByANewProcess},
        {"a save that fails says which file and why in a box", ASaveThatFailsSaysWhyInABox},
        {"a settings file of six 0s unticks every box and the creature is not on top",
         AFileOfZerosUnticksEverything},
        {"Always on top acts on the creature at once", AlwaysOnTopActsAtOnce},
        {"the two Do not jump boxes are coupled", TheTwoDoNotJumpBoxesAreCoupled},
        {"a latched control-panel button is taken by the creature", TheCreatureTakesALatchedButton},
        {"Tab follows the design's order and Space ticks", TabFollowsTheDesignAndSpaceTicks},
        {"OK and the close box hide the dialog, shown again where it was left", OkAndTheCloseBoxHideIt},
        {"Remove ends the program unsaved", RemoveEndsTheProgram},
    };
}

} // namespace e2e
