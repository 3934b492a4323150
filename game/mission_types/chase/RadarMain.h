// The chase referee: a car flees along its route and the player must ram it to a stop
// (two seconds of contact in all) before it gets away. The chased car smokes, then burns,
// as its health goes; a bonus star on the way gives the third star.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIMain;
class CameraMove;
class CarControl;
class CarPhysics;
class GyroManage;
class ManageMission;
class PlayerMove;
class RadarFlash;
class Write;

class RadarMain : public talon::Component {
public:
    talon::Ref<CarControl> aiCarControl;
    talon::Ref<Write> myWrite;
    talon::Ref<CarPhysics> myPlayer;  // kept for data
    talon::Ref<RadarFlash> myRadar;
    talon::Ref<PlayerMove> playerMove;
    float waitBeforeStart = 0.0f;
    float waitCoef = 1.0f;
    float timeArrest = 0.0f;
    float TimeToArrest = 5.0f;
    talon::Ref<ManageMission> manageMission;
    bool isFinnished = false;
    talon::Ref<AIMain> myAICar;
    talon::Ref<GyroManage> myGyro;
    talon::Ref<CameraMove> myCameraMove;
    bool isTraficLight = false;
    float mytime = 0.0f;
    bool starCollected = false;
    talon::Ref<talon::GameObject> smoke, fire;
    float percent = 1.0f;
    float initMaxSpeed = 0.0f;
    float healthCheck = 100.0f;
    bool smokeActivated = false;
    bool fireActivated = false;
    bool m9 = false;

    static constexpr float kRamRate = 2.5f;  // contact seconds count this many times over

    void currentlyCollide();
    void MissionOK();
    void MissionFailed();
    void getStar();
    void calculateHealth();
    void ActiveGyro();

    // The ramming progress shown as damage, in percent (at least 100 means arrested).
    static int DamagePercent(float timeArrest, float timeToArrest);
    static int Stars(float score, bool starCollected, float seconds, float star2);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
