// The creature started as users start it: from a shortcut whose "Start in" is another folder, or a
// prompt elsewhere, at the common screen resolutions.

#include "Creatures.h"
#include "Harness.h"
#include "OwnWindow.h"

#include <cmath>
#include <string>

namespace e2e {

namespace {

// The prefix's dots per inch for the programs started while it lives (Wine reads the value when a
// program starts); the value from before comes back at the end.
class TLogPixels {
public:
    explicit TLogPixels(DWORD dpi) {
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                              KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &FKey, nullptr) != ERROR_SUCCESS) {
            FKey = nullptr;
            return;
        }
        DWORD size = sizeof FBefore;
        FHadValue = ::RegQueryValueExA(FKey, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&FBefore),
                                       &size) == ERROR_SUCCESS;
        FSet = Write(dpi);
    }
    ~TLogPixels() {
        if (FKey == nullptr) return;
        if (FHadValue)
            Write(FBefore);
        else
            ::RegDeleteValueA(FKey, "LogPixels");
        ::RegCloseKey(FKey);
    }
    TLogPixels(const TLogPixels&) = delete;
    TLogPixels& operator=(const TLogPixels&) = delete;

    bool Set() const { return FSet; }

private:
    bool Write(DWORD dpi) {
        return ::RegSetValueExA(FKey, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                                sizeof dpi) == ERROR_SUCCESS;
    }

    HKEY FKey = nullptr;
    DWORD FBefore = 96;
    bool FHadValue = false;
    bool FSet = false;
};

// Started from the program's folder with another current folder (which holds no data), at a
// resolution, it rises from below onto a window that covers the screen's bottom and comes to rest
// there with its feet on the edge, in a window cut to its frame.
void StartedElsewhereStandsOnTheWindow(const TWorld& world, TCheck& check, int dpi) {
    const double scale = dpi / 96.0;
    const int top = world.ScreenHeight - 40;
    // The window first, made at the desktop's own resolution; then the creature's.
    TPlatform platform(world.Work + "\\idle.exe",
                       RECT{-300, top, world.ScreenWidth + 300, world.ScreenHeight + 100});
    if (!check.Expect(platform.Handle() != nullptr, "the window to stand on did not appear")) return;
    TLogPixels pixels(static_cast<DWORD>(dpi));
    if (!check.Expect(pixels.Set(), "LogPixels could not be set to " + std::to_string(dpi))) return;
    TCreatureProcess quop(world.Full, "", world.Elsewhere);
    const auto seen = [&] { return quop.Seen(); };
    HWND creature = quop.WaitForCreature();
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;

    const int low = top - static_cast<int>(std::ceil(BandAbove * scale));
    const int high = top + static_cast<int>(std::ceil(BandBelow * scale));
    check.Expect(WaitForRest(creature, low, high, 15000),
                 "it did not come to rest with its feet on the window's top edge " + std::to_string(top) +
                     " (its window's bottom between " + std::to_string(low) + " and " + std::to_string(high) +
                     ")",
                 seen);
    const RECT r = RectOf(creature);
    const long cell = std::lround(128 * scale);
    check.Expect(r.right - r.left < cell && r.bottom - r.top < cell,
                 "its window is " + std::to_string(r.right - r.left) + "x" +
                     std::to_string(r.bottom - r.top) + ", the whole " + std::to_string(cell) +
                     "-pixel cell: the frame bounds were not read");
    quop.Close();
    check.Expect(quop.WaitForExit(5000), "closing it did not end the process", seen);
}

} // namespace

std::vector<TCase> StartCases() {
    return {
        {"started in another folder at 96 dpi, it stands on a window in its frame's bounds",
         [](const TWorld& world, TCheck& check) { StartedElsewhereStandsOnTheWindow(world, check, 96); }},
        {"started in another folder at 144 dpi, it stands on a window in its frame's bounds",
         [](const TWorld& world, TCheck& check) { StartedElsewhereStandsOnTheWindow(world, check, 144); }},
    };
}

} // namespace e2e
