// A bird of the farm: it rests and calls on the ground, and when the truck comes within
// MinDistance it takes off, flies to a first place and on to its final one, and lands there;
// disturbed there again it flies back to the final place. Its first flight is cheered by
// the referee.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/Param2Point.h"

namespace talon {
class Animation;
class AudioClip;
class AudioSource;
class Transform;
}  // namespace talon
class BirdExt;

class BirdExtOne : public talon::Component {
public:
    static constexpr int kOnGround = 0, kFlying = 2;
    static constexpr int kTakeOff = 0, kCruise = 1, kLanding = 2;  // IdleStep while flying

    bool isOut = false;
    int AnimStep = kOnGround;
    float myCount = 0.0f;
    int IdleStep = 0;
    talon::Vector3 currentGoal{0.0f};
    float vitesseZ = 0.0f;
    Param2Point myParam2Point;
    talon::Vector3 tmpAngle{0.0f};
    talon::Vector3 moveVel{0.0f};
    bool hauteurOK = false;
    std::vector<std::shared_ptr<talon::AudioClip>> birdSound;
    std::shared_ptr<talon::AudioClip> flySound;
    float myCounter = 0.0f;
    talon::Ref<talon::Transform> firstCHECK, verylastCHECK;
    talon::Ref<BirdExt> myMission;
    talon::Ref<talon::AudioSource> thisAudio;
    talon::Ref<talon::Transform> thisTransform;
    talon::Ref<talon::Animation> myAnim;
    talon::Ref<talon::Transform> myHeli;  // the truck
    float HauteurY = 7.0f;   // climb rate, units per second
    float RotateY = 40.0f;   // yaw rate, degrees per second
    int ID = 0;
    float defaultPanLevel = 0.0f;
    float MinDistance = 7.0f;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void onGround(float dt);
    void takeOff(const talon::Transform* to);
    void fly(float dt);
    void steer(float dt);
    void call();
    void crossFade(const char* clip);
};
