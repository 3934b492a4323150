// The truck's ground shadow: a flat picture kept just above the ground under the truck,
// tilted towards the slope over a few frames, turned with the truck and fading as the
// truck rises; a water variant carries a wake picture as well. Where the sun's shadows are
// drawn (Normal and High) it stays at half strength, a contact shadow under the tyres.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace talon {
class Material;
class MeshRenderer;
}  // namespace talon

class Ombre : public talon::Component {
public:
    static constexpr float kProbeLength = 20.0f;
    static constexpr float kLift = 0.12f;       // the plane above the ground
    static constexpr float kWaterLift = 0.1f;
    static constexpr float kTiltInverseSpeed = 6.0f;
    static constexpr float kMinAlpha = 0.1f;
    static constexpr float kWaterAlpha = 0.14f;
    static constexpr float kUnderSunShadows = 0.5f;  // the blob's share where the sun casts shadows too

    float distance = 10.0f;  // last probe height above the ground
    float aAlpha = 0.0f, bAlpha = 0.0f;
    float aScale = -0.015625f, bScale = 0.4125f;
    std::shared_ptr<talon::Material> material;
    talon::Ref<talon::GameObject> ombrePlane;
    talon::Ref<talon::GameObject> watterEffect;
    int layerMaskGun = 528;  // the ground layers 4 and 9
    bool isWatter = false;
    talon::Vector3 newPosition{0.0f};

    // The opacity for a probe height.
    float AlphaFor(float probeHeight) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void placeOnGround(const talon::Vector3& groundNormal);
    void placeOnWater(const talon::Vector3& groundNormal);
    void turnWithTruck(talon::Transform* plane, const talon::Vector3& up);
    void setAlpha(float alpha);

    talon::Ref<talon::Transform> thisTransform;
    talon::Ref<talon::MeshRenderer> planeRenderer;
};
