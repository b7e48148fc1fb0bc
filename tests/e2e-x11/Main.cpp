// The Linux end-to-end driver: `e2e_x11_driver CASE PROGRAM PICTURES`, run on a desktop of its own
// (with-desktop.sh). Exit status 0 when every check of the case held.

#include "tests/e2e-x11/Cases.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace quop::e2e;
    const std::map<std::string, void (*)(const TCaseContext&)> cases = {
        {"rests-on-screen-bottom", &CaseRestsOnScreenBottom},
        {"stands-on-and-rides-a-window", &CaseStandsOnAndRidesAWindow},
        {"drag-and-throw", &CaseDragAndThrow},
        {"double-click-ends", &CaseDoubleClickEnds},
        {"other-button-is-no-drag", &CaseOtherButtonIsNoDrag},
        {"drops-land-on-a-window", &CaseDropsLandOnAWindow},
        {"creatures-see-each-other", &CaseCreaturesSeeEachOther},
        {"croaks-are-heard", &CaseCroaksAreHeard},
        {"missing-data", &CaseMissingData},
        {"no-display", &CaseNoDisplay},
        {"settings-dialog", &CaseSettingsDialog},
        {"settings-save-and-restore", &CaseSettingsSaveAndRestore},
        {"settings-keyboard", &CaseSettingsKeyboard},
        {"settings-remove", &CaseSettingsRemove},
        {"two-monitors", &CaseTwoMonitors},
        {"drops-at-double-scale", &CaseDropsAtDoubleScale},
        {"stands-on-the-visible-title-bar", &CaseStandsOnTheVisibleTitleBar},
        {"shown-where-first-placed", &CaseShownWhereFirstPlaced},
        {"shape-fits-the-window", &CaseShapeFitsTheWindow},
        {"stands-on-a-dock", &CaseStandsOnADock},
        {"drawn-with-alpha-under-a-compositor", &CaseDrawnWithAlphaUnderACompositor},
        {"stop-ends-every-frog", &CaseStopEndsEveryFrog},
    };
    if (argc != 4 || !cases.contains(argv[1])) {
        std::fprintf(stderr, "usage: %s CASE PROGRAM PICTURES\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quop-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(argv[3]);
    // The creatures keep their settings apart from the user's.
    const std::filesystem::path config = folder / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    try {
        cases.at(argv[1])({argv[2], folder, config / "quop" / "quop.cfg", argv[3]});
    } catch (const std::exception& error) {
        Check(false, std::string("stopped: ") + error.what());
    }
    std::filesystem::remove_all(folder);
    std::printf("%s: %s\n", argv[1], Failures() == 0 ? "passed" : "FAILED");
    return Failures() == 0 ? 0 : 1;
}
