/*
 * Projects a disc onto the ground below the helicopter. Awake finds the disc and records its
 * original size; each LateUpdate then casts a ray down and either hides the disc or places, turns,
 * scales and fades it from the hit.
 */
#include "game/ai/heli/HeliShadow.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void HeliShadow::Awake() {
    if (!shadow)
        if (talon::Transform* own = transform()->Find("Shadow")) shadow = own->gameObject();
    if (!shadow) return;
    renderer_ = shadow->GetComponent<talon::MeshRenderer>();
    if (renderer_) material_ = renderer_->material();
    baseScale_ = shadow->transform()->localScale();
}

float HeliShadow::AlphaAt(float metres) const {
    // The floor of 1 avoids dividing by zero. At 60 m of 120, t is 0.5 and the alpha 0.335.
    const float t = std::clamp(metres / std::max(maxHeight, 1.0f), 0.0f, 1.0f);
    return nearAlpha + (farAlpha - nearAlpha) * t;
}

void HeliShadow::LateUpdate() {
    if (!shadow) return;
    const talon::Vector3 from = transform()->position();
    talon::RaycastHit hit;
    const bool over = talon::Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, hit, maxHeight, layerMask);
    if (renderer_) renderer_->setEnabled(over);
    if (!over) return;
    height = hit.distance;
    talon::Transform* disc = shadow->transform();
    const talon::Quaternion tilt = talon::FromToRotation({0.0f, 1.0f, 0.0f}, hit.normal);
    // The lift along the normal keeps the disc from coinciding with the ground surface. Yaw is
    // applied first and the slope's tilt second, so the disc turns within the plane of the ground.
    disc->SetPositionAndRotation(hit.point + hit.normal * lift,
                                 tilt * talon::AngleAxis(transform()->eulerAngles().y, {0.0f, 1.0f, 0.0f}));
    // Scaled from the recorded size, not the current one, so growth does not build up: 100 m gives
    // 1.6 times.
    disc->setLocalScale(baseScale_ * (1.0f + growPerMetre * height));
    if (material_) material_->color.a = AlphaAt(height);
}

TALON_REGISTER(HeliShadow, talon::TypeBuilder<HeliShadow>("HeliShadow")
                               .field("shadow", &HeliShadow::shadow)
                               .field("maxHeight", &HeliShadow::maxHeight)
                               .field("lift", &HeliShadow::lift)
                               .field("nearAlpha", &HeliShadow::nearAlpha)
                               .field("farAlpha", &HeliShadow::farAlpha)
                               .field("growPerMetre", &HeliShadow::growPerMetre)
                               .field("layerMask", &HeliShadow::layerMask)
                               .field("height", &HeliShadow::height));
