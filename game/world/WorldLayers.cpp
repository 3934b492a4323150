#include "game/world/WorldLayers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

void WorldLayers::NameLayers() {
    talon::LayerMask::SetLayerName(kWater, "Water");
    talon::LayerMask::SetLayerName(kPlayer, "Player");
    talon::LayerMask::SetLayerName(kGround, "Ground");
    talon::LayerMask::SetLayerName(kProps, "Props");
    talon::LayerMask::SetLayerName(kDetail, "Detail");
    talon::LayerMask::SetLayerName(kSensor, "Sensor");
    talon::LayerMask::SetLayerName(kSky, "Sky");
}

void WorldLayers::SetCollisions() { talon::Physics::SetLayerCollisionMask(kSensor, (1 << kWater) | (1 << kExplosive)); }

namespace {
// Before any scene is read, so that scene data may name these layers.
const bool kNamed = (WorldLayers::NameLayers(), true);
}  // namespace
