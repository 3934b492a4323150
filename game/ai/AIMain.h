// A computer-driven car: it drives its route group by group with the steering law of
// AIMoveToPoint (through its own CarControl and the same vehicle physics as the player's
// truck), waits for its start, counts race laps at the finish gate, can be destroyed, and
// tells the referee of the running mission what happened to it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class AIChecks;
class AIMoveToPoint;
class DodgeMain;
class FollowCar;
class NoescapeMain;
class RadarMain;

class AIMain : public talon::Component {
public:
    talon::Vector3 vGoal{0.0f};
    talon::Ref<AIChecks> firstCheck;
    talon::Ref<AIChecks> currentCheck;
    talon::Ref<AIMoveToPoint> myAIMove;
    bool isFinnish = false;
    bool isGoal = false;
    float waitBegin = 0.0f;
    float countBegin = 0.0f;
    int modeCourse = 1;
    int nbTour = -1;
    bool inOUT = false;
    // The referee of the running mission on "Mission", by the mission's kind.
    talon::Ref<NoescapeMain> myNoEscape;
    talon::Ref<RadarMain> myRadar;
    talon::Ref<DodgeMain> myDodge;
    talon::Ref<FollowCar> myFollow;
    bool canExplose = false;
    std::string balloonExplode;  // resource of the effect left where the car is destroyed
    talon::Ref<talon::Transform> myPlayer;
    float waitBeginDist = 0.0f;
    float AnglePlayer = 0.0f;
    bool onceKinematic = false;
    bool DontHit = false;
    bool WaitPlayerStart = true;

    // Above this relative speed a hit on layer 11 destroys a car that can explode.
    static constexpr float kExplodeSpeed = 2.0f;
    static constexpr int kWaterLayer = 4;
    static constexpr int kExplosiveLayer = 11;

    void passGoal();
    void ForceFinnish();
    void PlayerHitAI();
    void CarDestroy();

    // Whether a car with this setting moves in the given game step.
    static bool MovesInStep(bool waitPlayerStart, int step);
    // Unsigned angle, flattened, between the player's facing and the way to the car.
    static float AngleFromPlayer(const talon::Vector3& playerPos, const talon::Vector3& playerForward, const talon::Vector3& car);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(talon::Collider& other) override;
    void OnCollisionEnter(const talon::Collision& collision) override;

private:
    bool countStartDelay();
    void reachGoal();
    void stopCar();
    static bool hitsCount();
};
