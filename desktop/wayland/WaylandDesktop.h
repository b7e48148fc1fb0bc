#pragma once
// TDesktop on a Wayland compositor, in its logical pixels. Window queries answer from the list of
// windows brought up to date once an awake tick: what the compositor's window source lists, the
// other creatures above them, the creature itself on top. The pointer is where its last event put
// it: a Wayland client learns the pointer only from its own surface's events.

#include "core/Desktop.h"
#include "desktop/linux/OpenAddress.h"
#include "desktop/linux/Sound.h"
#include "desktop/linux/WindowStack.h"
#include "desktop/wayland/FrogRegistry.h"
#include "desktop/wayland/WaylandConnection.h"
#include "desktop/wayland/WindowSource.h"

#include <array>
#include <memory>

namespace quop {

class TWlCreatureWindow;

class TWlDesktop final : public TDesktop {
public:
    // `windows` may be null: then the creature knows only the outputs' bottoms and the other
    // creatures.
    TWlDesktop(TWaylandConnection& connection, std::unique_ptr<TWindowSource> windows,
               std::unique_ptr<TFrogRegistry> registry, TSound& sound, TAddressOpener& opener);

    void SetCreatureWindow(TWlCreatureWindow& window) { FCreature = &window; }
    // Says where the windows come from.
    std::string SourceName() const;
    // The desktop's double-click time where its window source can read one, else the default.
    std::uint32_t DoubleClickMs() const;

    int ScreenWidth() override;
    int ScreenHeight() override;
    int MonitorCount() override;
    TRect MonitorRect(int index) override;
    THandle WindowFromPoint(TPoint point) override { return FStack.WindowAt(point); }
    THandle WindowFromPointBeneath(TPoint point, THandle skipped) override {
        return FStack.WindowAt(point, skipped);
    }
    bool GetWindowRect(THandle window, TRect& rect) override;
    int GetClassNameA(THandle window, char* buffer, int size) override;
    TPoint CursorPos() override { return FPointer; }
    void PlaySoundA(const char* resourceName) override { FSound.Play(resourceName); }
    void ShowWindow(THandle window) override;
    void ShellExecuteA(THandle, const char* address) override { FOpener.Open(address); }

    // A tick begins: the windows as they are now.
    void BeginTick();
    // Whether the last tick found the windows changed: more may follow, so the next ticks look.
    bool Settling() const { return FSettling; }
    // How many ticks the creature may sleep through and still learn of every change when it wakes.
    int TicksUnasked() const;
    // The sources' descriptors that wake a sleeping creature (-1: none), and reading what woke it.
    std::array<int, 2> WakeDescriptors() const;
    void TakeWakes();
    // Between ticks: where a source has word of a change, the windows as they are now. Whether
    // they changed.
    bool Sync();
    // The creature was placed: the other creatures learn where.
    void Publish();
    void SetPointer(TPoint point) { FPointer = point; }

private:
    TWaylandConnection& FWl;
    std::unique_ptr<TWindowSource> FWindows;
    std::unique_ptr<TFrogRegistry> FRegistry;
    TSound& FSound;
    TAddressOpener& FOpener;
    TWlCreatureWindow* FCreature = nullptr;
    TWindowStack FStack;
    const std::string FCreatureClass;
    TPoint FPointer;
    bool FSettling = false;
};

} // namespace quop
