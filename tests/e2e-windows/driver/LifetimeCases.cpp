// The creature's process: ending by a double-click, failing to start, starting without the
// frame bounds, living beside another, and never taking the focus.

#include "Creatures.h"
#include "Harness.h"
#include "OwnWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace e2e {

namespace {

std::string Code(DWORD code) {
    return code == STILL_ACTIVE ? std::string("still running") : "exit code " + std::to_string(code);
}

void ADoubleClickEndsIt(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.Full);
    const auto seen = [&] { return quop.Seen(); };
    HWND creature = quop.WaitForCreature();
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;
    if (!check.Expect(ClickResting(creature, world.ScreenHeight, 2),
                      "the creature did not come to rest on the screen's bottom", seen))
        return;
    check.Expect(quop.WaitForExit(5000), "a double-click did not end the process", seen);
    check.Expect(quop.ExitCode() == 0, "ended with " + Code(quop.ExitCode()) + ", not 0");
}

std::string StaticTexts(HWND box) {
    std::string texts;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        char text[256] = {};
        ::GetWindowTextA(child, text, sizeof text);
        if (std::string(name) == "Static" && text[0] != '\0')
            texts += std::string(texts.empty() ? "" : "|") + text;
    }
    return texts;
}

void WithoutTheModuleOneBoxSaysSo(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.NoModule);
    std::vector<HWND> boxes;
    WaitFor(20000, [&] {
        boxes = quop.Windows("#32770", "Quop");
        return !boxes.empty();
    });
    if (!check.Expect(!boxes.empty(), "no message box titled Quop appeared", [&] { return quop.Seen(); }))
        return;
    Pump(Scaled(500)); // time for a second box, which must not come
    boxes = quop.Windows("#32770", "Quop");
    check.Expect(boxes.size() == 1, std::to_string(boxes.size()) + " message boxes titled Quop");
    // The program's own text, then the file it tried (the current folder is the program's) and what
    // to do.
    const std::string text = StaticTexts(boxes.front());
    const std::string tried = world.NoModule + "\\data\\data.dll";
    const std::string advice =
        "Tried " + tried +
        ". Keep the data folder beside quop.exe, and do not run quop.exe from inside the "
        "zip: unzip the whole folder first.";
    check.Expect(text == "Resource quop_1 not found\n" + advice, "the box says \"" + text + "\"");
    check.Expect(quop.Windows("TQuop").empty(), "a creature window exists beside the box");
    ::PostMessageA(boxes.front(), WM_COMMAND, IDOK, 0);
    check.Expect(quop.WaitForExit(5000), "the process went on after the box was closed");
    check.Expect(quop.ExitCode() != 0 && quop.ExitCode() != STILL_ACTIVE,
                 "ended with " + Code(quop.ExitCode()));
}

void WithoutTheFrameBoundsItStillStarts(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.NoBounds);
    const auto seen = [&] { return quop.Seen(); };
    HWND creature = quop.WaitForCreature();
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;
    check.Expect(quop.WaitForPlacement(), "the first tick never placed the window", seen);
    Pump(Scaled(1000)); // it lives on through its ticks
    check.Expect(quop.Running(), "the process ended: " + Code(quop.ExitCode()));
    // Every frame falls back to its visible box measured from the art, never the whole cell (which
    // showed parts of other frames).
    const RECT r = RectOf(creature);
    const LONG width = r.right - r.left, height = r.bottom - r.top;
    check.Expect(width > 0 && height > 0 && width < 128 && height < 128,
                 "the window is " + std::to_string(width) + "x" + std::to_string(height) +
                     ", not a frame's visible box inside the 128x128 cell");
    quop.Close();
    check.Expect(quop.WaitForExit(5000) && quop.ExitCode() == 0, "closing it gave " + Code(quop.ExitCode()));
}

void TwoRunAndClosingOneLeavesTheOther(const TWorld& world, TCheck& check) {
    TCreatureProcess first(world.Full);
    TCreatureProcess second(world.Full);
    HWND one = first.WaitForCreature();
    HWND other = second.WaitForCreature();
    if (!check.Expect(one != nullptr && other != nullptr, "two creature windows did not both appear",
                      [&] { return "first: " + first.Seen() + "; second: " + second.Seen(); }))
        return;
    Pump(Scaled(1000)); // each sees the other a few ticks
    first.Close();
    check.Expect(first.WaitForExit(5000), "the closed creature's process went on");
    check.Expect(first.ExitCode() == 0, "the closed creature ended with " + Code(first.ExitCode()));
    Pump(Scaled(1000)); // the other must live on
    check.Expect(second.Running(), "the other creature's process ended: " + Code(second.ExitCode()));
    check.Expect(::IsWindow(other) && ::IsWindowVisible(other), "the other creature's window is gone");
}

// quop.exe --stop: one call, every creature of the session ends as by a double-click.
void StopEndsEveryCreature(const TWorld& world, TCheck& check) {
    constexpr int count = 5;
    std::vector<std::unique_ptr<TCreatureProcess>> frogs;
    for (int i = 0; i < count; ++i) frogs.push_back(std::make_unique<TCreatureProcess>(world.Full));
    for (const auto& frog : frogs)
        if (!check.Expect(frog->WaitForCreature() != nullptr, "a creature window did not appear",
                          [&] { return frog->Seen(); }))
            return;
    TCreatureProcess stop(world.Full, "--stop");
    check.Expect(stop.WaitForExit(30000), "quop.exe --stop did not end", [&] { return stop.Seen(); });
    check.Expect(stop.ExitCode() == 0, "quop.exe --stop ended with " + Code(stop.ExitCode()) + ", not 0");
    check.Expect(stop.Windows("TQuop").empty(), "quop.exe --stop showed a creature of its own");
    for (const auto& frog : frogs) {
        check.Expect(frog->WaitForExit(10000), "a creature went on after quop.exe --stop",
                     [&] { return frog->Seen(); });
        check.Expect(frog->ExitCode() == 0, "a creature ended with " + Code(frog->ExitCode()) + ", not 0");
    }
}

void ItNeverTakesTheFocus(const TWorld& world, TCheck& check) {
    TOwnWindow mine(RECT{100, 100, 500, 350});
    ::SetForegroundWindow(mine.Handle());
    if (!check.Expect(WaitFor(3000, [&] { return ::GetForegroundWindow() == mine.Handle(); }),
                      "the driver's window could not take the focus"))
        return;
    TCreatureProcess quop(world.Full);
    int lost = 0;
    auto watch = [&](int milliseconds) {
        WaitFor(milliseconds, [&] {
            lost += ::GetForegroundWindow() != mine.Handle();
            return false;
        });
    };
    watch(2500); // creation, showing and the first tick's showing
    const auto seen = [&] { return quop.Seen(); };
    if (HWND creature = quop.WaitForCreature()) {
        check.Expect(ClickResting(creature, world.ScreenHeight, 1),
                     "the creature did not come to rest on the screen's bottom", seen);
        watch(500);
    } else {
        check.Expect(false, "no creature window appeared", seen);
    }
    check.Expect(lost == 0, "the driver's window lost the focus in " + std::to_string(lost) + " looks");
}

} // namespace

std::vector<TCase> LifetimeCases() {
    return {
        {"a double-click ends the process with exit code 0", ADoubleClickEndsIt},
        {"without data/data.dll one box says Resource quop_1 not found, where it looked and what to do",
         WithoutTheModuleOneBoxSaysSo},
        {"without data\\Rect.dat it still starts", WithoutTheFrameBoundsItStillStarts},
        {"two creatures run and closing one leaves the other", TwoRunAndClosingOneLeavesTheOther},
        {"quop.exe --stop ends every creature with exit code 0", StopEndsEveryCreature},
        {"the creature never takes the focus", ItNeverTakesTheFocus},
    };
}

} // namespace e2e
