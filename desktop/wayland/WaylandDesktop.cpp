#include "desktop/wayland/WaylandDesktop.h"

#include "core/Creature.h"
#include "desktop/linux/DoubleClick.h"
#include "desktop/wayland/CreatureSurface.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace quop {

namespace {

// Where no output told its place yet: a common screen's size.
constexpr TRect NoOutput = {0, 0, 1024, 768};

} // namespace

TWlDesktop::TWlDesktop(TWaylandConnection& connection, std::unique_ptr<TWindowSource> windows,
                       std::unique_ptr<TFrogRegistry> registry, TSound& sound, TAddressOpener& opener)
    : FWl(connection), FWindows(std::move(windows)), FRegistry(std::move(registry)), FSound(sound),
      FOpener(opener), FCreatureClass(CreatureClassName) {}

std::string TWlDesktop::SourceName() const {
    std::string name = FWindows ? FWindows->Name() : "nothing (the creature stands on the outputs' bottoms)";
    if (FRegistry) name += std::string(" and ") + FRegistry->Name();
    return name;
}

std::uint32_t TWlDesktop::DoubleClickMs() const {
    return (FWindows ? FWindows->DoubleClickMs() : std::nullopt).value_or(DefaultDoubleClickMs);
}

int TWlDesktop::ScreenWidth() {
    const TRect primary = MonitorRect(0);
    return primary.Right - primary.Left;
}

int TWlDesktop::ScreenHeight() {
    const TRect primary = MonitorRect(0);
    return primary.Bottom - primary.Top;
}

int TWlDesktop::MonitorCount() {
    return std::max<int>(1, static_cast<int>(FWl.Outputs().size()));
}

TRect TWlDesktop::MonitorRect(int index) {
    const auto outputs = FWl.Outputs();
    if (index < 0 || index >= static_cast<int>(outputs.size())) return index == 0 ? NoOutput : TRect{};
    return outputs[static_cast<std::size_t>(index)]->Logical;
}

bool TWlDesktop::GetWindowRect(THandle window, TRect& rect) {
    const TStackedWindow* found = FStack.Find(window);
    if (!found) return false;
    rect = found->Rect;
    return true;
}

int TWlDesktop::GetClassNameA(THandle window, char* buffer, int size) {
    if (size <= 0) return 0;
    const TStackedWindow* found = window == NoWindow ? nullptr : FStack.Find(window);
    const std::string_view name = found ? std::string_view(*found->ClassName) : std::string_view();
    const int length = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

void TWlDesktop::ShowWindow(THandle window) {
    if (FCreature && window == FCreature->Handle()) FCreature->Show();
}

void TWlDesktop::BeginTick() {
    // The registry first: which processes are creatures decides what the compositor's list keeps.
    FSettling = false;
    if (FRegistry && FRegistry->Refresh()) FSettling = true;
    if (FWindows && FWindows->Refresh()) FSettling = true;
    FStack.Clear();
    if (FWindows)
        for (const TListedWindow& window : FWindows->Windows())
            FStack.PushTop(window.Handle, window.Rect, window.ClassName);
    if (FRegistry)
        for (const TListedWindow& window : FRegistry->Windows())
            FStack.PushTop(window.Handle, window.Rect, window.ClassName);
    if (FCreature && !FCreature->Closed())
        FStack.PushTop(FCreature->Handle(), FCreature->Bounds(), FCreatureClass);
}

int TWlDesktop::TicksUnasked() const {
    int ticks = INT_MAX;
    if (FWindows) ticks = std::min(ticks, FWindows->TicksUnasked());
    if (FRegistry) ticks = std::min(ticks, FRegistry->TicksUnasked());
    return ticks;
}

std::array<int, 2> TWlDesktop::WakeDescriptors() const {
    return {FWindows ? FWindows->WakeDescriptor() : -1, FRegistry ? FRegistry->WakeDescriptor() : -1};
}

void TWlDesktop::TakeWakes() {
    if (FWindows) FWindows->TakeWake();
    if (FRegistry) FRegistry->TakeWake();
}

bool TWlDesktop::Sync() {
    if (!(FWindows && FWindows->HasNews()) && !(FRegistry && FRegistry->HasNews())) return false;
    BeginTick();
    return FSettling;
}

void TWlDesktop::Publish() {
    if (FRegistry && FCreature && !FCreature->Closed()) FRegistry->Publish(FCreature->Bounds());
}

} // namespace quop
