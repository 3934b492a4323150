// The colours of the island's ground, one a height sample, for the drawn terrain: the kind
// of ground from the surface map (grass and dry grass, forest floor, dirt, rock, sand, snow
// on the summit, verges along the roads, river and lake beds and the sea floor darkening
// with depth), varied over tens of metres so no repeat shows from afar, and darkened in
// hollows (ambient occlusion baked in). The alpha is the terrain shader's kind of ground
// (0 sand, 1/3 grass, 2/3 dirt, 1 rock) that picks the close-up detail pattern.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "game/world/Island.h"

class GroundPaint {
public:
    static constexpr float kSnowLine = 228.0f;  // metres: snow on the flatter ground above

    // In the bytes the GPU gets: a quarter of float colours over the whole island.
    static std::vector<talon::Color32> Colours(const Island& island);
};
