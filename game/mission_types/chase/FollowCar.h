// Follow, escort or tail a car to the end of its route: the player is outrun past
// DistanceFailed; the greatest distance on the way is the score; when escorting, touching
// the car fails the mission.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class AIMain;
class ManageMission;
class Write;

class FollowCar : public talon::Component {
public:
    float DistanceFailed = 2.0f;
    talon::Ref<talon::Transform> myCar;
    talon::Ref<talon::Transform> aiCar;
    talon::Ref<AIMain> aimainCar;
    float distance = 1000.0f;
    float maxDistance = 0.0f;
    talon::Ref<Write> myWrite;
    talon::Vector2 v2Heli{0.0f}, v2Car{0.0f};
    bool onceFinish = false;
    std::string Msg1 = "Try to follow the car !";
    std::string Msg2 = "Escort the president ! Don't hit him";
    std::string Msg3 = "Tail the car ! Not too close, not too far";
    float waitBegin = 0.0f;
    float countBegin = 0.0f;
    talon::Ref<ManageMission> manageMission;

    static constexpr float kWinDelay = 0.8f;

    void missionFailed(std::string reason);
    void missionOK();
    void CollisionAi();

    // The distance as shown: the whole metres divided by 1.5.
    static float ShownDistance(float metres);
    static int Stars(float maxDistance, float star3, float star2);

protected:
    void Start() override;
    void Update() override;

private:
    bool countStartDelay();
};
