#include "tests/soak/Hand.h"

namespace quop::soak {

void THand::Press(TCreature& creature) {
    FDesktop.Cursor = {Trunc(creature.Window.FPosX), Trunc(creature.Window.FPosY)};
    FormMouseMove(creature, {false}); // the pointer comes over the creature
    FLeft = FChurn.Chance(0.85);
    FTicksLeft = FChurn.Between(1, 60);
    FormMouseDown(creature, {FLeft}, *this);
    Said = FLeft ? "grab" : "other button";
}

void THand::Drag(TCreature& creature) {
    TPoint& p = FDesktop.Cursor;
    p.X += FChurn.Between(-80, 80);
    p.Y += FChurn.Chance(0.1) ? -FChurn.Between(20, 60) : FChurn.Between(-80, 80);
    FormMouseMove(creature, {FLeft});
    Said = "drag to " + std::to_string(p.X) + "," + std::to_string(p.Y);
}

void THand::Release(TCreature& creature) {
    TPoint& p = FDesktop.Cursor;
    switch (FChurn.Between(0, 2)) {
    case 0: // lets go where the last move left it
        Said = "let go";
        break;
    case 1: // throws: the pointer moves on before the button comes up
        p.X += FChurn.Between(-500, 500);
        p.Y += FChurn.Between(-500, 500);
        Said = "throw";
        break;
    default: // lifts it about a window's height and lets go without a throw
        p.Y -= FChurn.Between(25, 50);
        FormMouseMove(creature, {FLeft});
        Said = "lift and let go";
        break;
    }
    FormMouseUp(creature);
}

} // namespace quop::soak
