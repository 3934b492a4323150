// On the towing rope: sets the rope up at its first frame (a least link count, its present
// length as the most it pays out to, its root anchored), pays it out while the up-arrow key
// is held and reels it in while the down-arrow key is, and gives every link its look.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace talon {
class Rope;
class Material;
}  // namespace talon

class RopeController : public talon::Component {
public:
    int minJointCount = 3;
    float maxSpeed = 5.0f;
    float acceleration = 1.0f;
    float dampening = 1.0f;
    bool rootIsKinematic = true;
    talon::Ref<talon::Rope> rope;
    talon::Color ropeColor{0.85f, 0.66f, 0.2f, 1.0f};
    // The links lie on their own layer that passes through the ground: a slack rope
    // dragged over the terrain would snag in it and hold the truck and the car fast.
    int groundLayer = 9;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void dressLinks();
    std::shared_ptr<talon::Material> material_;
};
