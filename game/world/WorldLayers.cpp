#include "game/world/WorldLayers.h"

#include "engine/core/LayerMask.h"

void WorldLayers::NameLayers() {
    talon::LayerMask::SetLayerName(kWater, "Water");
    talon::LayerMask::SetLayerName(kPlayer, "Player");
    talon::LayerMask::SetLayerName(kGround, "Ground");
    talon::LayerMask::SetLayerName(kProps, "Props");
    talon::LayerMask::SetLayerName(kDetail, "Detail");
    talon::LayerMask::SetLayerName(kSky, "Sky");
}

namespace {
// Before any scene is read, so that scene data may name these layers.
const bool kNamed = (WorldLayers::NameLayers(), true);
}  // namespace
