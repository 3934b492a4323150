// The truck as the rest of the game reads it: its signed forward speed, the best speed of
// free driving, and the failure when it sinks into water.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class Rigidbody;
class Transform;
class Material;
}  // namespace talon
class CarControl;

class CarPhysics : public talon::Component {
public:
    talon::Ref<talon::Rigidbody> thisRigidbody;
    talon::Ref<talon::Transform> thisTransform;
    std::string heliSplash;  // resource of the splash effect
    float Speed = 0.0f;      // units per second along the truck's forward, negative backwards
    talon::Ref<CarControl> m_CarControl;
    talon::Ref<talon::Component> myWrite;         // Write on "Main Camera"
    talon::Ref<talon::Component> manageMission;   // ManageMission on "Missions"
    std::shared_ptr<talon::Material> bodyColor;   // the body paint

    // The truck fell into water: it tumbles, splashes, and the mission is lost.
    void FailedWater();

protected:
    void Awake() override;
    void Update() override;

private:
    void findCompanions();
};
