#pragma once
// Loads the settings dialog's view module on first use (see SettingsView.h).

#include "desktop/linux/SettingsView.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace quop {

class TSettingsModule final : public TSettingsViewSource {
public:
    // The module is the first one found in the directories, in their order; its view opens on
    // the display the creature lives on.
    explicit TSettingsModule(std::vector<std::filesystem::path> directories,
                             TSettingsDisplay display = TSettingsDisplay::X11)
        : FDirectories(std::move(directories)), FDisplay(display) {}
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
    std::vector<std::filesystem::path> FDirectories;
    TSettingsDisplay FDisplay;
    TForm2* FModel = nullptr;
    void* FLibrary = nullptr;
    bool FTried = false;
    std::unique_ptr<TSettingsView> FView;
};

} // namespace quop
