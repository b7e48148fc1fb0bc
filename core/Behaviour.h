#pragma once
// The creature's behaviours and what starting one of them means.

#include <cstdint>

namespace quop {

// 13 and 14 are not assigned.
enum TBehaviour : std::uint8_t {
    bhSitLeft = 0,
    bhSitRight = 1,
    bhMidPose = 2,
    bhHopLeft = 3,
    bhHopRight = 4,
    bhLeapLeft = 5,
    bhLeapRight = 6,
    bhCroakLeft = 7,
    bhCroakRight = 8,
    bhTurnMidFromLeft = 9,
    bhTurnMidFromRight = 10,
    bhTurnLeftFromMid = 11,
    bhTurnRightFromMid = 12,
    bhMidSequence = 15,
};

inline constexpr int BehaviourSlots = 16;

// Velocities (pixels per motion step) and animation length (ticks) a behaviour starts with.
struct TBehaviourStart {
    double VX;
    double VY;
    std::int32_t AnimLength;
    bool Croak;
};

// Indexed by TBehaviour; the unassigned slots are never read.
inline constexpr TBehaviourStart BehaviourStarts[BehaviourSlots] = {
    /* bhSitLeft          */ {0.0, 0.0, 8, false},
    /* bhSitRight         */ {0.0, 0.0, 8, false},
    /* bhMidPose          */ {0.0, 0.0, 15, false},
    /* bhHopLeft          */ {-0.7, -0.6, 12, false},
    /* bhHopRight         */ {+0.6, -0.6, 12, false}, // +0.6, not +0.7: hops to the right are shorter
    /* bhLeapLeft         */ {-0.7, -1.3, 24, false},
    /* bhLeapRight        */ {+0.7, -1.3, 24, false},
    /* bhCroakLeft        */ {0.0, 0.0, 10, true},
    /* bhCroakRight       */ {0.0, 0.0, 10, true},
    /* bhTurnMidFromLeft  */ {0.0, 0.0, 5, false},
    /* bhTurnMidFromRight */ {0.0, 0.0, 5, false},
    /* bhTurnLeftFromMid  */ {0.0, 0.0, 5, false},
    /* bhTurnRightFromMid */ {0.0, 0.0, 5, false},
    /* 13, unassigned     */ {0.0, 0.0, 1, false},
    /* 14, unassigned     */ {0.0, 0.0, 1, false},
    /* bhMidSequence      */ {0.0, 0.0, 40, false},
};

inline constexpr bool IsBehaviour(int value) {
    return (value >= bhSitLeft && value <= bhTurnRightFromMid) || value == bhMidSequence;
}

} // namespace quop
