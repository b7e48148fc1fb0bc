#include "desktop/x11/SettingsModule.h"

#include <dlfcn.h>

namespace quop {

TSettingsModule::~TSettingsModule() {
    FView.reset(); // the view's code lives in the library
    if (FLibrary) dlclose(FLibrary);
}

TSettingsView* TSettingsModule::View() {
    if (FTried || !FModel) return FView.get();
    FTried = true;
    const std::filesystem::path path = FDirectory / SettingsViewModule;
    FLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!FLibrary) return nullptr;
    auto create = reinterpret_cast<TCreateSettingsView>(dlsym(FLibrary, CreateSettingsViewSymbol));
    if (create) FView.reset(create(*FModel));
    return FView.get();
}

} // namespace quop
