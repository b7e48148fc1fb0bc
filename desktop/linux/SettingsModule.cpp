#include "desktop/linux/SettingsModule.h"

#include "desktop/linux/ModuleFile.h"

#include <cstdio>
#include <dlfcn.h>
#include <optional>
#include <string>

namespace quop {

namespace {

// Told once, when the dialog is first asked for: a right-click then does nothing, and the user
// learns why.
void SayUnavailable(const std::string& why) {
    std::fprintf(stderr, "quop: the settings dialog is unavailable: %s\n", why.c_str());
}

std::string LinkerError() {
    const char* error = dlerror();
    return error ? error : "the dynamic linker gave no reason";
}

} // namespace

TSettingsModule::~TSettingsModule() {
    FView.reset(); // the view's code lives in the library
    if (FLibrary) dlclose(FLibrary);
}

TSettingsView* TSettingsModule::View() {
    if (FTried || !FModel) return FView.get();
    FTried = true;
    // Always a full path: the dynamic linker's own search never picks the module.
    std::optional<std::filesystem::path> found;
    std::string looked;
    for (const std::filesystem::path& directory : FDirectories) {
        if (!directory.is_absolute()) continue;
        std::error_code error;
        const std::filesystem::path path = directory / SettingsViewModule;
        looked += (looked.empty() ? "" : ", ") + directory.string();
        if (std::filesystem::exists(path, error)) {
            found = path;
            break;
        }
    }
    if (!found) {
        SayUnavailable(std::string(SettingsViewModule) + " is in none of " +
                       (looked.empty() ? std::string("the program's folders") : looked));
        return nullptr;
    }
    if (const std::optional<std::string> problem = ModuleFileProblem(*found)) {
        SayUnavailable(found->string() + ": " + *problem);
        return nullptr;
    }
    FLibrary = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!FLibrary) {
        SayUnavailable(LinkerError());
        return nullptr;
    }
    auto create = reinterpret_cast<TCreateSettingsView>(dlsym(FLibrary, CreateSettingsViewSymbol));
    if (!create) {
        SayUnavailable(LinkerError());
        return nullptr;
    }
    FView.reset(create(*FModel, FDisplay));
    if (!FView) SayUnavailable("its toolkit (GTK 3) could not start on this display");
    return FView.get();
}

} // namespace quop
