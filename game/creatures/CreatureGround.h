// Where creatures stand: the ground under a point (terrain, bridge decks, solid scenery)
// so that an animal or a walker moved by its own logic keeps its feet on the slope.
#pragma once

#include "engine/math/Vector.h"

namespace CreatureGround {

constexpr int kGroundMask = 528;  // layers 4 and 9, the camera's and the shadow's mask

// The ground's height under `p` (looked for from 3 m above it), or `p.y` over a gap.
float HeightBelow(const talon::Vector3& p);

// `p` with its height put on the ground below it.
talon::Vector3 OnGround(const talon::Vector3& p);

}  // namespace CreatureGround
