// The creature after its settings dialog has come and gone: the dialog leaves no capture behind, and
// the next double-click on the creature is taken as one.

#include "Creatures.h"
#include "Dialog.h"
#include "Harness.h"

#include <string>

namespace e2e {

namespace {

// What the creature's thread holds of the pointer and the keyboard, for a failed check.
std::string ThreadState(HWND creature) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(creature, nullptr), &info))
        return "its thread's state unknown";
    const auto name = [](HWND window) {
        if (window == nullptr) return std::string("none");
        char text[64] = {};
        ::GetClassNameA(window, text, sizeof text);
        return std::string(text);
    };
    return "its thread: active " + name(info.hwndActive) + ", focus " + name(info.hwndFocus) + ", capture " +
           name(info.hwndCapture) + ", flags " + std::to_string(info.flags);
}

void TheFirstDoubleClickAfterTheDialogEndsIt(const TWorld& world, TCheck& check) {
    const std::string folder = FreshSettingsFolder(world);
    TCreatureProcess quop(folder);
    TSettingsDialog dialog(quop);
    HWND creature = quop.WaitForCreature();
    const auto seen = [&] { return quop.Seen(); };
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;
    if (!check.Expect(dialog.Open(creature), "a right-click on the creature showed no dialog", seen)) return;
    dialog.Click("OK", check);
    if (!check.Expect(WaitFor(3000, [&] { return !dialog.Visible(); }), "\"OK\" left the dialog shown"))
        return;
    check.Expect(CaptureIn(creature) == nullptr,
                 "the dialog left the capture behind: " + ThreadState(creature));
    const std::string after = ThreadState(creature);
    if (!check.Expect(ClickResting(creature, world.ScreenHeight, 2),
                      "the creature did not come to rest on the screen's bottom", seen))
        return;
    check.Expect(quop.WaitForExit(5000), "the first double-click after the dialog did not end it; " + after,
                 [&] { return seen() + "; " + ThreadState(creature); });
}

} // namespace

std::vector<TCase> AfterDialogCases() {
    return {
        {"after the settings dialog closes, no capture is left and the first double-click ends it",
         TheFirstDoubleClickAfterTheDialogEndsIt},
    };
}

} // namespace e2e
