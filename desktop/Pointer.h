#pragma once
// The creature window's four pointer handlers. The backend translates its events into these calls;
// they change only the creature's state and leave motion, animation and placement to the tick.

#include "core/Creature.h"

namespace quop {

// The event's held modifier keys and mouse buttons; only the left button is ever tested.
struct TShiftState {
    bool Left = false;
};

// What the handlers ask of the program outside the creature's state.
class TPointerActions {
public:
    virtual ~TPointerActions() = default;
    // Shows the settings dialog without waiting for it, in front; only brings it to the front when
    // it is already shown.
    virtual void ShowSettingsDialog() = 0;
    // Closes the creature window, which ends the program.
    virtual void CloseCreatureWindow() = 0;
};

// A button went down over the creature: the left one starts a drag, any other shows the dialog.
void FormMouseDown(TCreature& creature, TShiftState shift, TPointerActions& actions);

// The pointer moved over the creature, or anywhere while the creature holds the capture: with the
// left button held the creature moves by the pointer's displacement since the last handled move.
void FormMouseMove(TCreature& creature, TShiftState shift);

// A button was released: a drag ends by throwing the creature with the pointer's last displacement.
void FormMouseUp(TCreature& creature);

// A double click of the left button removes the creature.
void FormDblClick(TPointerActions& actions);

} // namespace quop
