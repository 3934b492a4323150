// One animal that crosses a forest road: asleep until the truck comes within ActiveDist,
// then it walks or runs a set distance (slow or fast mover) or keeps turning (circle,
// zig-zag); drawn only within distActiveMesh; hit by the truck it falls and counts once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace talon {
class Animation;
class Rigidbody;
class Transform;
}  // namespace talon
class SanglierMain;

class SanglierOne : public talon::Component {
public:
    int ID = 0;  // offsets its idle so that a herd does not move in step
    talon::Ref<talon::Animation> myAnim;
    talon::Ref<talon::Rigidbody> thisRigidbody;
    talon::Ref<talon::Transform> thisTransform;
    float ActiveDist = 100.0f;
    bool typeMoveSlow = false;
    bool typeMoveFast = false;
    bool typeTurnCircle = false;
    bool typeTurnZigZag = false;
    float distMove = 20.0f;  // metres walked or run once woken
    float maxSpeed = 1.0f;   // units per physics step
    float accMove = 1.0f;    // units per physics step, per step
    float accRot = 0.1f;     // degrees per step (circle) or the zig-zag's rate
    float aRot = 0.1f;       // the zig-zag's amplitude, degrees per step
    bool isActivate = false;
    bool isOnceActivate = false;
    talon::Ref<talon::Transform> player;
    float vitesseXZ = 0.0f;
    float distTotal = 0.0f;
    bool isDead = false;
    float distActiveMesh = 240.0f;
    talon::Ref<SanglierMain> myMission;
    bool meshActive = false;
    talon::Ref<talon::GameObject> myRenderer;  // the drawn body ("Model")

    void Death();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(talon::Collider& other) override;

private:
    bool mover() const { return typeMoveSlow || typeMoveFast; }
    void showMesh(bool on);
    void moveForward(float metres);
    void turnBy(float degrees);
};
