#pragma once
// The end-to-end cases: each runs creatures on a desktop of its own and checks what it sees.

#include <filesystem>
#include <functional>
#include <string>

namespace quop::e2e {

// A failed check: printed, and the case fails. Returns ok.
bool Check(bool ok, const std::string& what);
// The same, saying on failure what the driver saw last (asked only then).
bool Check(bool ok, const std::string& what, const std::function<std::string()>& seen);
int Failures();

struct TCaseContext {
    std::filesystem::path Program;  // the creature's executable, data beside it
    std::filesystem::path Folder;   // a fresh current directory for the creatures
    std::filesystem::path Settings; // their settings file, under a fresh XDG_CONFIG_HOME
    std::filesystem::path Pictures; // where screenshots go
};

void CaseRestsOnScreenBottom(const TCaseContext& context);
void CaseStandsOnAndRidesAWindow(const TCaseContext& context);
void CaseDragAndThrow(const TCaseContext& context);
void CaseDoubleClickEnds(const TCaseContext& context);
void CaseOtherButtonIsNoDrag(const TCaseContext& context);
void CaseDropsLandOnAWindow(const TCaseContext& context);
void CaseCreaturesSeeEachOther(const TCaseContext& context);
void CaseCroaksAreHeard(const TCaseContext& context);
void CaseMissingData(const TCaseContext& context);
void CaseNoDisplay(const TCaseContext& context);
void CaseSettingsDialog(const TCaseContext& context);
void CaseSettingsSaveAndRestore(const TCaseContext& context);
void CaseSettingsKeyboard(const TCaseContext& context);
void CaseSettingsRemove(const TCaseContext& context);
void CaseTwoMonitors(const TCaseContext& context);
void CaseDropsAtDoubleScale(const TCaseContext& context);
void CaseStandsOnTheVisibleTitleBar(const TCaseContext& context);
void CaseShownWhereFirstPlaced(const TCaseContext& context);
void CaseShapeFitsTheWindow(const TCaseContext& context);
void CaseStandsOnADock(const TCaseContext& context);
void CaseDrawnWithAlphaUnderACompositor(const TCaseContext& context);
void CaseStopEndsEveryFrog(const TCaseContext& context);

} // namespace quop::e2e
