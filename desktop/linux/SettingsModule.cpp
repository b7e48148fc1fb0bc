#include "desktop/linux/SettingsModule.h"

#include <dlfcn.h>

namespace quop {

TSettingsModule::~TSettingsModule() {
    FView.reset(); // the view's code lives in the library
    if (FLibrary) dlclose(FLibrary);
}

TSettingsView* TSettingsModule::View() {
    if (FTried || !FModel) return FView.get();
    FTried = true;
    // Always a full path: the dynamic linker's own search never picks the module.
    for (const std::filesystem::path& directory : FDirectories) {
        std::error_code error;
        const std::filesystem::path path = directory / SettingsViewModule;
        if (directory.is_absolute() && std::filesystem::exists(path, error)) {
            FLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            break;
        }
    }
    if (!FLibrary) return nullptr;
    auto create = reinterpret_cast<TCreateSettingsView>(dlsym(FLibrary, CreateSettingsViewSymbol));
    if (create) FView.reset(create(*FModel));
    return FView.get();
}

} // namespace quop
