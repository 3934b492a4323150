// The hiker: she idles and waves for help until the truck comes, then walks to the back of
// it, turns to face it, climbs up and disappears aboard; she can also step out again beside
// it. Run over before she starts walking, she falls and can no longer be picked up.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/Param2Point.h"

namespace talon {
class Animation;
class AudioSource;
class Transform;
}  // namespace talon

class ManBrain : public talon::Component {
public:
    // stepAnim: what she is doing.
    static constexpr int kIdle = 0, kWaving = 1, kWalking = 2, kLiningUp = 22, kClimbing = 3, kAboard = 10,
                         kSteppingOut = 11, kStanding = 12, kDead = -1;

    talon::Ref<talon::Animation> myAnim;
    talon::Ref<talon::GameObject> HidePerso;  // her body, hidden once aboard
    bool multimplePerso = false;
    std::vector<talon::Ref<talon::GameObject>> HidePersons;
    int stepAnim = kIdle;
    talon::Ref<talon::AudioSource> audioDeath;
    talon::Ref<talon::Transform> thisTransform;
    talon::Ref<talon::Transform> myHeli;       // the truck, "Player"
    Param2Point myParam2Point;
    talon::Ref<talon::Transform> ladderCheck;  // the heading to face before climbing; unset: the truck's
    talon::Vector3 vGoal{0.0f};
    float countTime = 0.0f;
    float MAXSPEED = 0.3f;
    float MAXTURN = 2.0f;
    float currentSpeedMove = 0.0f;
    float currentSpeedTurn = 0.0f;
    float nbRandom = 1.0f;
    float currentY = 0.0f;
    float coefSpeedClimb = 1.8f;
    float coefSpeedWalk = 1.9f;
    bool stopRotation = false;
    float rotationY = 0.0f;
    bool testGoLadder = false;
    // Where she walks to: this far behind the truck's centre (the back of a long vehicle is
    // further away than a helicopter's door).
    float behindCar = 0.45f;
    // Aboard once the truck's centre is no more than this above her feet (negative: she is
    // higher than its centre, up on the bed).
    float aboardBelow = 2.0f;

    void GoLadder();
    void ClimbLadder();
    void SafeInCopter();
    void OutCopter();
    bool movePositonCorrect();
    float moveGo(const talon::Vector3& goal);
    void Death();
    void TellManDeath();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(talon::Collider& other) override;

private:
    float heading() const;
    void setHeading(float yaw);
    void crossFade(const char* clip, float seconds);
    void setClipSpeed(const char* clip, float speed);
    void showBodies(bool on);
    void playOwnSound();
};
