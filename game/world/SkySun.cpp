/*
 * Places its object on the sun's side of the sky and can turn it with the light, working from the
 * current sun light each frame and doing nothing when there is none.
 */
#include "game/world/SkySun.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

void SkySun::LateUpdate() {
    if (talon::RenderSystem::NobodyLooks()) return;  // the picture of the sun only
    talon::Light* light = talon::Light::Sun();
    if (!light) return;
    talon::Transform* sunTransform = light->transform();
    if (distance > 0.0f) {
        const talon::Transform* centre = transform()->parent();
        const talon::Vector3 origin = centre ? centre->position() : talon::Vector3Zero;
        // Minus, because forward is the way the light travels: light pointing straight down with
        // distance 100 puts the object 100 above the centre.
        transform()->setPosition(origin - sunTransform->forward() * distance);
    }
    if (turnWithLight) transform()->setRotation(sunTransform->rotation());
}

TALON_REGISTER(SkySun, talon::TypeBuilder<SkySun>("SkySun")
                           .field("distance", &SkySun::distance)
                           .field("turnWithLight", &SkySun::turnWithLight));
