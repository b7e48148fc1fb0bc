#include "desktop/wayland/SdBus.h"

#include <dlfcn.h>
#include <memory>

namespace quop {

namespace {

constexpr const char* SdBusLibrary = "libsystemd.so.0";

std::unique_ptr<TSdBus> Load() {
    void* library = dlopen(SdBusLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    auto functions = std::make_unique<TSdBus>();
    bool all = true;
#define QUOP_SD_BUS_FIND(name)                                                                               \
    functions->name = reinterpret_cast<decltype(functions->name)>(dlsym(library, #name));                    \
    all = all && functions->name != nullptr;
    QUOP_SD_BUS_FUNCTIONS(QUOP_SD_BUS_FIND)
#undef QUOP_SD_BUS_FIND
    // A library too old to have them all is not used; it stays loaded, as it would after use.
    return all ? std::move(functions) : nullptr;
}

} // namespace

const TSdBus* SdBus() {
    static const std::unique_ptr<TSdBus> functions = Load();
    return functions.get();
}

} // namespace quop
