#pragma once
// Loads the settings dialog's view module on first use (see SettingsView.h).

#include "desktop/x11/Quop.h"
#include "desktop/x11/SettingsView.h"

#include <filesystem>
#include <memory>

namespace quop {

class TSettingsModule final : public TSettingsViewSource {
public:
    explicit TSettingsModule(std::filesystem::path directory) : FDirectory(std::move(directory)) {}
    ~TSettingsModule() override;
    TSettingsModule(const TSettingsModule&) = delete;
    TSettingsModule& operator=(const TSettingsModule&) = delete;

    // The model the view shows; made after the creature window, before any view is asked for.
    void SetModel(TForm2& model) { FModel = &model; }
    // The view, loaded and made on the first call; null when there is no module or it failed.
    TSettingsView* View() override;
    // The view if it was ever made, without loading anything.
    TSettingsView* Loaded() const { return FView.get(); }

private:
    std::filesystem::path FDirectory;
    TForm2* FModel = nullptr;
    void* FLibrary = nullptr;
    bool FTried = false;
    std::unique_ptr<TSettingsView> FView;
};

} // namespace quop
