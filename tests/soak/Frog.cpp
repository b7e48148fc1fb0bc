#include "tests/soak/Frog.h"

#include "core/Random.h"

namespace quop::soak {

TFrog::TFrog(test::TScriptedDesktop& desktop, const TFrameBoundsTable& bounds, std::uint32_t seed)
    : Window(desktop), Creature{State, Window, desktop, Controls, bounds}, Watch(Creature) {
    SeedRandom(seed);
    SetInitialState(Creature);
    Random = RandomState();
}

void TFrog::Tick() {
    SetRandomState(Random);
    // The tick as Timer1Timer runs it, with the watch between its motion steps; the first tick and
    // the ticks of a drag go through Timer1Timer itself.
    if (State.FirstTickPending || State.DragMode == 1) {
        Timer1Timer(Creature);
    } else {
        for (int i = 0; i < MotionStepsPerTick; ++i) {
            Watch.BeforeStep();
            MotionStep(Creature);
            Watch.AfterStep();
        }
        Animate(Creature);
    }
    Random = RandomState();
    Watch.AfterTick();
}

} // namespace quop::soak
