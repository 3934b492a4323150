// The mission manager on "Missions": the life of a mission from the pad to the result and
// back to free driving (pre-launch, briefing, the mission resource, win, loss, retry, abort,
// respawn), the refuel interruption of free driving and the garage suggestion timer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace talon {
class Material;
class AudioSource;
}  // namespace talon

class StartMission;
class StarsMain;
class PlayerMove;
class CarControl;
class MapGui;
class GyroManage;
class CameraMove;
class LoadingMissionGui;
class WinGui;
class LostGui;
class Write;

class ManageMission : public talon::Component {
public:
    // Seconds between driving onto a pad and the briefing, and between "Need gas !" and
    // the refuel screen; the test switches declare their result after `directResultDelay`.
    static constexpr float preLaunchDelay = 1.5f;
    static constexpr float refuelDelay = 1.8f;
    static constexpr float directResultDelay = 5.0f;
    static constexpr float limitLineSeconds = 4.0f;

    std::vector<talon::Ref<StartMission>> allMission;
    std::shared_ptr<talon::Material> StarOn, StarOff;
    talon::Ref<PlayerMove> playerMove;
    talon::Ref<LoadingMissionGui> myLoadingMissionGui;
    talon::Ref<WinGui> myWinGui;
    talon::Ref<LostGui> myLostGui;
    talon::Ref<StartMission> currentMissionStart;
    talon::Ref<talon::GameObject> allControl;
    talon::Quaternion lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    talon::Vector3 lastPos{0.0f};
    talon::Ref<talon::Transform> myPlayer;
    talon::Ref<Write> myWrite;
    talon::Ref<MapGui> myMap;
    talon::Ref<CarControl> myCarControl;
    talon::Ref<StarsMain> starsMain;
    std::vector<int> tabStar;                          // stored rating per catalogue position
    talon::Ref<GyroManage> myGyro;
    talon::Ref<CameraMove> myCam;
    talon::Ref<talon::GameObject> Radar1, Radar2, Radar3;
    bool DirectLaunch = false;
    talon::Ref<StartMission> TestMission;
    bool DontSpawnMission = false;
    bool DirectWin = false;
    bool DirectLost = false;
    talon::Ref<talon::GameObject> garageProposition;
    talon::Ref<talon::Transform> spawno;
    talon::Ref<talon::GameObject> GarageButton;
    talon::Ref<talon::GameObject> garageMessage;
    bool canWait = false;
    bool reselectMission = false;
    int prevMission = 0;
    float old_speed = 0.0f;
    float old_CamAngleY = 0.0f;

    // Called by the pads, referees, the water, the instrument panel and the dialogs.
    void PreLaunchMission(talon::Ref<StartMission> thisMission);
    void WinMission();
    void LostMission();
    void LoadingRefuel();
    void SpawnCar(talon::Ref<StartMission> spawn, int spawnLastPos);

    // Delayed calls and internal steps, public for the dialogs and scenario runs.
    void LaunchLoadingMission();
    void LoadingFuelStart();
    void SetupMission(int setup);
    void ActiveAllMissions(int yes);
    void ClearMission();
    void RetryMission();

    // Dialog buttons (bound by name in the dialog layer's data).
    void onClickLaunchMission();
    void onClickAbortMission();
    void onClickWinEndMission();
    void onClickRetryMission();
    void onClickLostEndRetry();
    void onClickLostEndAbort();
    void onClickLoadingRefuelEnd();
    void clickOk();
    void clickCancel();
    void WriteClearLimit();

    // Vehicles 1, 3 and 5 have an open bed; missions 5 and 15 (the cargo runs) need one.
    static bool IsPickup(int car);
    static bool NeedsPickup(int missionId);
    static constexpr const char* needPickupMessage = "You need a pickup for this mission , go to garage ?";

    // The pad whose ID is `id` among `allMission`, or nullptr.
    StartMission* PadById(int id) const;
    // The name given to the mission resource of a pad: "M" + ID + "-prefab".
    static std::string MissionObjectName(int id);
    // The stored best rating of every catalogue mission, in catalogue order.
    static std::vector<int> StoredRatings();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void findCompanions();
    void collectPads();
    void directLaunchSetup();
    void logEvent(const std::string& category, const std::string& action, const std::string& label);
    void stopPlayer();
    void placePlayer(const talon::Quaternion& rotation, const talon::Vector3& position);
    void placeForSpawn(StartMission* spawn, int spawnLastPos);
    void spawnAtSceneStart();
    talon::Transform* nearestRespawn() const;
    void showControls(bool on);
    void controlsAtRest(int turn);
    void clearHud();
    void writeLimit(bool write, const std::string& msg);
    void refuseMission(int id, const std::string& missing);
    void garageSuggestionTick();
    bool isSetUp = false;  // SetupMission (1) ran and was not undone yet
};
