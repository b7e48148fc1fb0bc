#pragma once
// The user's hand on the pointer: now and then it grabs a creature, drags it about (sometimes
// lifting it sharply), and lets go where it is, throws it, or lifts it and lets go without a throw;
// or it clicks another button on it, which shows the dialog.

#include "desktop/Pointer.h"
#include "tests/ScriptedDesktop.h"
#include "tests/soak/Churn.h"

#include <string>

namespace quop::soak {

class THand final : public TPointerActions {
public:
    THand(test::TScriptedDesktop& desktop, TChurn& churn) : FDesktop(desktop), FChurn(churn) {}

    // One tick of the hand over the creatures.
    template <typename TFrogs> void Tick(TFrogs& frogs) {
        if (FHeld < 0) {
            if (!FChurn.Chance(1.0 / 400)) return;
            FHeld = FChurn.Between(0, static_cast<int>(frogs.size()) - 1);
            Press(frogs[static_cast<std::size_t>(FHeld)]->Creature);
        } else if (--FTicksLeft > 0) {
            Drag(frogs[static_cast<std::size_t>(FHeld)]->Creature);
        } else {
            Release(frogs[static_cast<std::size_t>(FHeld)]->Creature);
            FHeld = -1;
        }
    }

    void ShowSettingsDialog() override { ++DialogShows; }
    void CloseCreatureWindow() override {}

    int DialogShows = 0;
    std::string Said; // the last action, for a trace

private:
    void Press(TCreature& creature);
    void Drag(TCreature& creature);
    void Release(TCreature& creature);

    test::TScriptedDesktop& FDesktop;
    TChurn& FChurn;
    int FHeld = -1;
    int FTicksLeft = 0;
    bool FLeft = true;
};

} // namespace quop::soak
