// One wolf (or sheep) of the herding mission: it waits, threatens a truck that comes near,
// and once the truck is close runs its path of waypoints to the safe place (sheep may stop at
// every waypoint and wait to be pushed again). Run over, it falls and counts as out.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/Param2Point.h"

namespace talon {
class Animation;
class Rigidbody;
class Transform;
}  // namespace talon
class BirdExt;
class WolfCheck;

class WolfOne : public talon::Component {
public:
    static constexpr int kIdle = 0, kThreatening = 1, kRunning = 2;

    talon::Ref<talon::Animation> myAnim;
    bool isOut = false;        // in the safe place, or dead
    bool isAlmostOut = false;  // on its way: no longer a target
    int stepAnim = kIdle;
    talon::Ref<talon::Rigidbody> thisRigidbody;
    talon::Ref<talon::Transform> thisTransform;
    Param2Point myParam2Point;
    talon::Ref<WolfCheck> currentCheck;
    talon::Ref<WolfCheck> firstCheck;
    talon::Vector3 vGoal{0.0f};
    talon::Ref<BirdExt> myMission;
    float countTime = 0.0f;
    int check = 0;            // times it was set running
    float MAXSPEED = 0.1f;    // units per physics step
    float MAXTURN = 0.5f;     // degrees per physics step
    float currentSpeedMove = 0.0f;

    void GoNextCheck();
    void Attack();
    float moveGo(const talon::Vector3& goal);
    void Death();
    // The clip of this variant for a generic name ("idle", "attack", "death", "run"); empty
    // for any other name. For sheep "run" also sets the speed of this push.
    std::string SheepOrWolfAnim(const std::string& anim);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(talon::Collider& other) override;

private:
    bool wolves() const;
    bool stopsAtEachCheck() const;
    void play(const std::string& anim, bool fade);
    void reachedCheck();
};
