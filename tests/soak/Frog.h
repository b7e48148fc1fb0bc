#pragma once
// One creature of the run: its own state, window on the shared desktop, dialog and generator, as if
// it were its own process; every motion step of its ticks is watched.

#include "core/Creature.h"
#include "tests/ScriptedDesktop.h"
#include "tests/soak/Watch.h"

#include <cstdint>

namespace quop::soak {

struct TFrog {
    // Seeds its generator and sets the constructor's initial state.
    TFrog(test::TScriptedDesktop& desktop, const TFrameBoundsTable& bounds, std::uint32_t seed);

    // One tick with its own generator.
    void Tick();

    TCreatureState State;
    test::TScriptedCreatureWindow Window;
    test::TPlainControls Controls;
    TCreature Creature;
    TWatch Watch;
    std::uint64_t Random = 0;
};

} // namespace quop::soak
