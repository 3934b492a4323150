/*
 * Each frame a ray cast down from above the truck yields a height and a ground normal, and these
 * place, tilt and fade the shadow plane. Awake resolves the plane, its renderer and its material,
 * which Update and its helpers then rely on. Update stores the height in distance before it hands
 * over to the ground or the water placement, since both read it from there.
 */
#include "game/vehicle/Ombre.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Utils.h"

using talon::Vector3;

void Ombre::Awake() {
    thisTransform = transform();
    // A plane or material that is already set wins; the child lookup and the renderer's material
    // are only fallbacks.
    if (!ombrePlane)
        if (talon::Transform* own = transform()->Find("OmbrePlane")) ombrePlane = own->gameObject();
    if (ombrePlane) planeRenderer = ombrePlane->GetComponent<talon::MeshRenderer>();
    // Its own copy: the picture is shared with other trucks that fade differently.
    if (!material && planeRenderer) material = planeRenderer->material();
}

void Ombre::Start() {
    // These overwrite whatever the registered fields held before Start.
    aAlpha = -0.063043475f;
    bAlpha = 0.7304348f;
}

// Falls linearly with height until the floor takes over: height 1 gives about 0.67, height 5 about
// 0.42, and from about 10 upwards it stays at kMinAlpha.
float Ombre::AlphaFor(float probeHeight) const { return std::max(aAlpha * probeHeight + bAlpha, kMinAlpha); }

void Ombre::Update() {
    if (!thisTransform || !ombrePlane) return;
    // Only ever seen: a run that draws nothing (headless) spares the probe through the world.
    if (talon::RenderSystem::NobodyLooks()) return;
    // The ray starts one unit above the truck's origin, so distance includes that unit, and the
    // placement methods must add the same offset.
    const Vector3 probe = thisTransform->position() + Vector3(0, 1, 0);
    talon::RaycastHit hit;
    // Without a hit the plane's own up serves as the normal, so there is no new slope to tilt to.
    Vector3 normal = ombrePlane->transform()->up();
    if (talon::Physics::Raycast(probe, {0, -1, 0}, hit, kProbeLength, layerMaskGun)) {
        distance = hit.distance;
        normal = hit.normal;
        // Back over the ground after a jump or a gap: the shadow returns with it.
        if (planeRenderer && !planeRenderer->enabled()) planeRenderer->setEnabled(true);
    } else {
        // A miss only hides the plane; it is still moved below, as if the ground lay at the full
        // probe length.
        distance = kProbeLength;
        if (planeRenderer) planeRenderer->setEnabled(false);
    }
    if (isWatter) placeOnWater(normal);
    else placeOnGround(normal);
}

void Ombre::placeOnGround(const Vector3& groundNormal) {
    const Vector3 p = thisTransform->position() + Vector3(0, 1, 0);
    // Probe height minus distance is the ground, and kLift raises the plane off it: a probe at 6
    // with distance 1.5 puts it at 4.62.
    newPosition = {p.x, p.y - (distance - kLift), p.z};
    talon::Transform* plane = ombrePlane->transform();
    plane->setPosition(newPosition);
    turnWithTruck(plane, Utils::SmoothVector(plane->up(), groundNormal, kTiltInverseSpeed));
    setAlpha(AlphaFor(distance));
}

void Ombre::placeOnWater(const Vector3& groundNormal) {
    // The plane goes ahead of the truck by its forward vector, though distance was measured under
    // the truck itself.
    const Vector3 p = thisTransform->position() + Vector3(0, 1, 0) + thisTransform->forward();
    newPosition = {p.x, p.y - (distance - kWaterLift), p.z};
    if (watterEffect) watterEffect->transform()->setPosition(newPosition);
    talon::Transform* plane = ombrePlane->transform();
    plane->setPosition(newPosition);
    // The normal is used at once, without the smoothing of the ground variant, and the opacity
    // below ignores the height.
    turnWithTruck(plane, groundNormal);
    setAlpha(kWaterAlpha);
}

// Up first (the least turn from straight up), then the truck's heading about that up.
void Ombre::turnWithTruck(talon::Transform* plane, const Vector3& up) {
    // A zero vector has no direction to normalise, so it counts as straight up.
    const Vector3 n = talon::SqrMagnitude(up) > 0.0f ? talon::Normalized(up) : Vector3(0, 1, 0);
    const talon::Quaternion tilt = talon::FromToRotation({0, 1, 0}, n);
    plane->setRotation(tilt * talon::AngleAxis(thisTransform->localEulerAngles().y, {0, 1, 0}));
}

void Ombre::setAlpha(float alpha) {
    if (!material) return;
    // With the sun's shadows drawn the blob only darkens where the tyres meet the ground.
    if (talon::QualitySettings::shadows != talon::ShadowQuality::Disable) alpha *= kUnderSunShadows;
    talon::Color c = material->color;
    // The halving comes after the floor in AlphaFor, so under sun shadows the ground opacity can
    // drop to 0.05.
    c.a = alpha;
    material->color = c;
}

TALON_REGISTER(Ombre, talon::TypeBuilder<Ombre>("Ombre")
                          .field("distance", &Ombre::distance)
                          .field("aAlpha", &Ombre::aAlpha)
                          .field("bAlpha", &Ombre::bAlpha)
                          .field("aScale", &Ombre::aScale)
                          .field("bScale", &Ombre::bScale)
                          .field("material", &Ombre::material)
                          .field("ombrePlane", &Ombre::ombrePlane)
                          .field("watterEffect", &Ombre::watterEffect)
                          .field("layerMaskGun", &Ombre::layerMaskGun)
                          .field("isWatter", &Ombre::isWatter)
                          .field("newPosition", &Ombre::newPosition));
