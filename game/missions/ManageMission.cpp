/*
 * Drives a mission through two shared state values, Config::Step and Config::MissionStep. A pad
 * leads by a delayed call to the briefing, whose Go button moves the truck, hides the pads and
 * instantiates the mission resource; a win or loss then opens its dialog, and the buttons there
 * clear, retry or abort. currentMissionStart ties these steps together: setup, teardown and retry
 * read the pad from it, so it must not change before ClearMission has run. Refuelling and the
 * garage suggestion are separate, shorter sequences outside that path.
 */
#include "game/missions/ManageMission.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/Utils.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/LoadingMissionGui.h"
#include "game/missions/MissionReadiness.h"
#include "game/missions/LostGui.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StartMission.h"
#include "game/missions/WinGui.h"
#include "game/missions/Write.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/XPR_Manager.h"
#include "game/vehicle/CameraMove.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MapGui.h"
#include "game/vehicle/PlayerMove.h"

namespace {
// Search limit of nearestRespawn, in the measure Utils::DistanceFast returns: a pad at this
// distance or beyond is ignored and the default `spawno` is used.
constexpr float kNoPadNear = 10000.0f;
constexpr float kCameraAbove = 30.0f;
constexpr float kCameraDistance = 8.0f;

// Gives nullptr when the object is not in the scene, so findCompanions can assign the result
// directly and later code only tests the field.
template <class T>
T* ComponentOn(const char* objectName) {
    talon::GameObject* go = talon::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}

// With an empty catalogue there is no record, and callers then leave Config::currentMISSION as it
// was.
const OneMission* RecordOf(int id) {
    if (Config::AllMissions.empty()) return nullptr;
    return &Config::AllMissions[static_cast<size_t>(Utils::MissionGetPosFromId(id))];
}
}  // namespace

bool ManageMission::IsPickup(int car) { return car == 1 || car == 3 || car == 5; }
bool ManageMission::NeedsPickup(int missionId) { return missionId == 5 || missionId == 15; }

std::string ManageMission::MissionObjectName(int id) { return "M" + std::to_string(id) + "-prefab"; }

// A mission without a stored key reads as 0, so the result has one entry per catalogue mission and
// its indices match Config::AllMissions.
std::vector<int> ManageMission::StoredRatings() {
    std::vector<int> ratings;
    ratings.reserve(Config::AllMissions.size());
    for (const OneMission& m : Config::AllMissions) ratings.push_back(talon::PlayerPrefs::GetInt(StoredKeys::Mission(m.Id), 0));
    return ratings;
}

// Linear search in which empty references are skipped and the first match wins. directLaunchSetup
// relies on the nullptr for an unknown ID to fall back to free driving.
StartMission* ManageMission::PadById(int id) const {
    for (const auto& pad : allMission)
        if (pad && pad->ID == id) return pad.get();
    return nullptr;
}

// ---- creation --------------------------------------------------------------------------

void ManageMission::Awake() {
    // Must come first: the direct launch below needs the pads, the truck, the camera and the gyro.
    findCompanions();
    // The request is consumed here, so it starts one direct launch and does not repeat when the
    // scene is loaded again. DirectLaunch can also be set beforehand as a registered field, which
    // is how the test pad gets used.
    if (GarageAnalytics::startMissionWithPickap) {
        DirectLaunch = true;
        GarageAnalytics::startMissionWithPickap = false;
    }
    if (DirectLaunch) directLaunchSetup();
    tabStar = StoredRatings();
    XPR_Manager::RefreshBanners(0, 1);
    if (talon::GameObject* banner = talon::GameObject::Find("XPRAdvertWinLost")) banner->SetActive(false);
    // The store too: a scene without the analytics component has not loaded the flags.
    const bool visited = GarageAnalytics::visitedGarage || talon::PlayerPrefs::HasKey(StoredKeys::VisitedGarage);
    const bool showed = GarageAnalytics::showedGarage || talon::PlayerPrefs::HasKey(StoredKeys::GarageMessageShowed);
    // The suggestion timer runs only for a player who has neither visited the garage nor been
    // shown the message; either sign, in memory or in the store, turns it off.
    canWait = !visited && !showed;
}

// Finds the companions by object name, so renaming one of these scene objects silently disconnects
// it: its field stays null and the code using it is skipped.
void ManageMission::findCompanions() {
    myMap = ComponentOn<MapGui>("MapButton");
    if (talon::GameObject* player = talon::GameObject::Find("Player")) {
        myPlayer = player->transform();
        playerMove = player->GetComponent<PlayerMove>();
        myCarControl = player->GetComponent<CarControl>();
        myGyro = player->GetComponent<GyroManage>();
    }
    myLoadingMissionGui = ComponentOn<LoadingMissionGui>("LoadingMissionBox");
    myWinGui = ComponentOn<WinGui>("WinBox");
    myLostGui = ComponentOn<LostGui>("LostBox");
    allControl = talon::GameObject::Find("AllControls");
    myWrite = ComponentOn<Write>("Main Camera");
    myCam = ComponentOn<CameraMove>("Main Camera");
    starsMain = ComponentOn<StarsMain>("MainStars");
    collectPads();
}

// Emptying the list first matters because Start may repeat the lookup; otherwise each pad would be
// listed twice.
void ManageMission::collectPads() {
    allMission.clear();
    for (StartMission* pad : GetComponentsInChildren<StartMission>(true)) allMission.push_back(pad);
}

// The pickup path names its mission by number; the test path uses the scene's test pad.
void ManageMission::directLaunchSetup() {
    // A non-zero number takes priority over the test pad, even when no pad has that ID; the launch
    // is then dropped.
    const int n = GarageAnalytics::NmissionPickup;
    currentMissionStart = n != 0 ? PadById(n) : TestMission.get();
    StartMission* pad = currentMissionStart.get();
    if (!pad) {
        DirectLaunch = false;  // nothing to launch: drive freely instead
        return;
    }
    if (const OneMission* record = RecordOf(pad->ID)) Config::currentMISSION = *record;
    Config::nbMission = pad->nbMission;
    // Applies the pad's speed and camera angle already during Awake. Start then calls
    // onClickLaunchMission, which applies them again and creates the mission resource.
    SetupMission(1);
    // If both test switches are on, both calls are due after 5 seconds and the one that runs first
    // decides, since WinMission and LostMission ignore a mission that already has a result.
    if (DirectWin) Invoke("WinMission", directResultDelay);
    if (DirectLost) Invoke("LostMission", directResultDelay);
    if (Config::currentMISSION.isGyrophare && myGyro) myGyro->SetForceGyro(true);
}

void ManageMission::Start() {
    // Second chance for the lookup when Awake found no "Player".
    if (!myPlayer) findCompanions();
    // directLaunchSetup clears DirectLaunch when it has no pad, so that case continues with the
    // normal spawn below.
    if (DirectLaunch) onClickLaunchMission();
    else if (!DontSpawnMission) spawnAtSceneStart();
}

// Placed like a respawn, but the intro and the start wait of the driving-scene controller
// keep the step and the controls: a full respawn here would cut both short.
void ManageMission::spawnAtSceneStart() {
    placeForSpawn(nullptr, 0);
    clearHud();
    Config::MissionStep = Config::mstepNone;
    ActiveAllMissions(1);
    controlsAtRest(0);
    stopPlayer();
}

void ManageMission::Update() { garageSuggestionTick(); }

// Counts down only while canWait is set. With 0.01 s left and a frame of 0.02 s, the time becomes
// -0.01 and the method returns; the next frame shows the message and clears canWait, so it appears
// once.
void ManageMission::garageSuggestionTick() {
    if (!canWait) return;
    if (GarageAnalytics::gameplayTime > 0.0f) {
        GarageAnalytics::gameplayTime -= talon::Time::deltaTime;
        return;
    }
    if (garageMessage) garageMessage->SetActive(true);
    GarageAnalytics::ShowMessage();
    canWait = false;
}

// ---- placing the truck -----------------------------------------------------------------

void ManageMission::stopPlayer() {
    // Clears linear and angular velocity, because setting the transform alone would let the truck
    // carry its old momentum into the new place.
    if (!myPlayer) return;
    if (talon::Rigidbody* body = myPlayer->gameObject()->GetComponent<talon::Rigidbody>()) {
        body->setVelocity(talon::Vector3(0.0f));
        body->setAngularVelocity(talon::Vector3(0.0f));
    }
}

void ManageMission::placePlayer(const talon::Quaternion& rotation, const talon::Vector3& position) {
    if (!myPlayer) return;
    myPlayer->setRotation(rotation);
    myPlayer->setPosition(position);
}

// Picks the closest pad that has a ReSpawn point, measured from the truck, or from the origin
// without one. Starting with `spawno` makes it the fallback. The strict comparison keeps the
// earlier pad on a tie: distances 120, 45 and 45 give the second pad. The result may be null if
// `spawno` is unset.
talon::Transform* ManageMission::nearestRespawn() const {
    talon::Transform* best = spawno.get();
    float bestDistance = kNoPadNear;
    const talon::Vector3 at = myPlayer ? myPlayer->position() : talon::Vector3(0.0f);
    for (const auto& pad : allMission) {
        if (!pad || !pad->ReSpawn) continue;
        const float d = Utils::DistanceFast(pad->ReSpawn->position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = pad->ReSpawn.get();
        }
    }
    return best;
}

// Chooses the pose: 1 means the one saved in lastRot and lastPos, any other value the ReSpawn of
// `spawn`, or the nearest one if that is missing. With no point at all the truck is stopped but
// stays where it is.
void ManageMission::placeForSpawn(StartMission* spawn, int spawnLastPos) {
    stopPlayer();
    if (spawnLastPos == 1) {
        placePlayer(lastRot, lastPos);
    } else {
        talon::Transform* point = spawn && spawn->ReSpawn ? spawn->ReSpawn.get() : nearestRespawn();
        if (point) placePlayer(point->rotation(), point->position());
    }
    // Uses the position after the move, so the camera height belongs to the new place: a truck at
    // height 2 gives 32.
    if (myCam && myPlayer) myCam->currentHeight = myPlayer->position().y + kCameraAbove;
    Config::refreshObjectQualityTime = 999.0f;
}

// Full return to free driving: pose, HUD, both step values, pads and controls. It neither undoes
// SetupMission nor removes the mission resource, so aborting a running mission needs ClearMission
// as well.
void ManageMission::SpawnCar(talon::Ref<StartMission> spawn, int spawnLastPos) {
    placeForSpawn(spawn.get(), spawnLastPos);
    clearHud();
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    ActiveAllMissions(1);
    controlsAtRest(0);
    showControls(true);
    stopPlayer();
}

// ---- from the pad to the mission -------------------------------------------------------

void ManageMission::PreLaunchMission(talon::Ref<StartMission> thisMission) {
    StartMission* pad = thisMission.get();
    if (!pad) return;
    const std::string enterKey = StoredKeys::MissionEnter(pad->ID);
    const std::string mission = "Mission " + std::to_string(pad->ID);
    // Counts entries per mission. The first stores 1 and logs "Enter Mission"; the second reads 1,
    // logs "session 2" and stores 2. This happens before the pickup check, so entries turned away
    // there count too.
    if (talon::PlayerPrefs::HasKey(enterKey)) {
        const int b = talon::PlayerPrefs::GetInt(enterKey, 0);
        logEvent("Enter Mission Again", mission, "session " + std::to_string(b + 1));
        talon::PlayerPrefs::SetInt(enterKey, b + 1);
    } else {
        talon::PlayerPrefs::SetInt(enterKey, 1);
        logEvent("Enter Mission", mission, "");
    }
    // Set by onClickAbortMission. Clearing it here reports an abort once, with the next pad
    // entered.
    if (reselectMission) {
        logEvent("Reselect Mission",
                 "Mission " + std::to_string(prevMission) + " was reselected on mission " + std::to_string(pad->ID), "");
        reselectMission = false;
    }
    // Mission 15 with car 2 stops here, with car 5 it goes on. The return comes before any step,
    // control or currentMissionStart changes, so the player simply keeps driving; the two
    // GarageAnalytics values keep the wanted mission for the garage.
    if (NeedsPickup(pad->ID) && !IsPickup(Config::CAR)) {
        writeLimit(true, needPickupMessage);
        Invoke("WriteClearLimit", limitLineSeconds);
        GarageAnalytics::GoPickapMissionGarage = true;
        GarageAnalytics::NmissionPickup = pad->ID;
        if (garageProposition) garageProposition->SetActive(true);
        return;
    }
    showControls(false);
    Config::MissionStep = Config::mstepLoading;
    // Set before the delay starts, so that an abort during it is recognised as an abort of a
    // loading mission.
    Config::Step = Config::stepLoadingMission;
    if (talon::AudioSource* sound = GetComponent<talon::AudioSource>()) sound->Play();
    currentMissionStart = pad;
    if (const OneMission* record = RecordOf(pad->ID)) Config::currentMISSION = *record;
    Config::nbMission = pad->nbMission;
    controlsAtRest(0);
    if (myPlayer) {
        // Saved now for an abort during the delay; LaunchLoadingMission saves the pose again,
        // since the truck may still move until the briefing opens.
        lastRot = myPlayer->rotation();
        lastPos = myPlayer->position();
    }
    Invoke("LaunchLoadingMission", preLaunchDelay);
}

// Reached after preLaunchDelay from a pad, or directly from RetryMission. The pose saved here is
// the one SpawnCar restores when the briefing is aborted or the mission refused.
void ManageMission::LaunchLoadingMission() {
    if (myPlayer) {
        lastRot = myPlayer->rotation();
        lastPos = myPlayer->position();
    }
    if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(true, LoadingMissionGui::typeBriefing);
    clearHud();
}

void ManageMission::onClickLaunchMission() {
    StartMission* pad = currentMissionStart.get();
    // A second Go of the same briefing would lay a second course over the first.
    if (!pad || Config::MissionStep == Config::mstepInGame) return;
    // A mission this build cannot play goes back to free driving, not into an empty course.
    if (const std::string missing = MissionReadiness::Missing(pad->ID); !missing.empty()) {
        refuseMission(pad->ID, missing);
        return;
    }
    if (GoogleAnalytics* analytics = GoogleAnalytics::Instance.get())
        analytics->LogScreen("Mission " + std::to_string(Config::nbMission));
    // Stopping comes before placing, so the truck starts at SpawnStart without its old speed. A
    // pad without SpawnStart leaves it where it is.
    stopPlayer();
    if (pad->SpawnStart) placePlayer(pad->SpawnStart->rotation(), pad->SpawnStart->position());
    if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(false, LoadingMissionGui::typeBriefing);
    ActiveAllMissions(0);
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepInGame;
    showControls(true);
    // A referee that declares a win without rating it must not store the last mission's stars.
    Config::winNbStar = 0;
    const std::string name = MissionObjectName(pad->ID);
    // The last argument names the new object, and ClearMission finds it again by exactly that
    // name. For ID 5 the resource is "mission/M5-prefab" and the object "M5-prefab".
    talon::Resources::Instantiate("mission/" + name, talon::Vector3(0.0f), talon::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), name);
    SetupMission(1);
    // Map and garage button stay off during the mission; ClearMission turns both back on.
    if (myMap) myMap->isActive = false;
    if (GarageButton) GarageButton->SetActive(false);
    if (Config::currentMISSION.isGyrophare && myGyro) myGyro->SetForceGyro(true);
}

// The order matters: SpawnCar clears the HUD, so the message has to be written after it or it
// would vanish at once. The truck returns to the pose saved for the briefing.
void ManageMission::refuseMission(int id, const std::string& missing) {
    talon::Log::Warning("missions: mission " + std::to_string(id) + " cannot be played: " + missing);
    if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(false, LoadingMissionGui::typeBriefing);
    SpawnCar(nullptr, 1);
    writeLimit(true, MissionReadiness::kNotReadyText);
    Invoke("WriteClearLimit", limitLineSeconds);
}

// 1 applies the pad's settings, any other value undoes them. With a truck speed of 80 and Speed_M
// 50, the first call saves 80 and sets 50, a repeated call leaves the saved 80 alone, and the undo
// restores 80.
void ManageMission::SetupMission(int setup) {
    StartMission* pad = currentMissionStart.get();
    if (!pad) return;
    if (setup == 1) {
        // The direct launch sets up twice; the second save would keep the mission's values.
        if (!isSetUp) {
            if (myCarControl) old_speed = myCarControl->maxSpeed;
            if (myCam) old_CamAngleY = myCam->AngleDefault;
            isSetUp = true;
        }
        for (const auto& hidden : pad->HideObject_M)
            if (hidden) hidden->SetActive(false);
        // A Speed_M of 0 means the pad sets no limit of its own, so the truck keeps its speed; the
        // undo below tests the same condition.
        if (pad->Speed_M != 0.0f && myCarControl) myCarControl->maxSpeed = pad->Speed_M;
        if (myCam) myCam->SetAngle(pad->CamAngleY);
        return;
    }
    for (const auto& hidden : pad->HideObject_M)
        if (hidden) hidden->SetActive(true);
    // Without a preceding setup the saved values are not valid. This happens when a mission is
    // lost during the pre-launch delay and then retried: only the hidden objects are switched on
    // again.
    if (isSetUp) {
        if (pad->Speed_M != 0.0f && myCarControl) myCarControl->maxSpeed = old_speed;
        if (myCam) myCam->SetAngle(old_CamAngleY);
    }
    isSetUp = false;
}

// Switches pads and stars together. The resets after that run for both values, so entering a
// mission and leaving it both start with a controllable truck, a released handbrake, no "ROPECAR"
// object and the default camera distance.
void ManageMission::ActiveAllMissions(int yes) {
    // Read again when the pads come back, so a rating stored during the mission is in tabStar
    // before the stars are switched on.
    if (yes == 1) tabStar = StoredRatings();
    for (const auto& pad : allMission)
        if (pad) pad->gameObject()->SetActive(yes == 1);
    if (starsMain) starsMain->ActiveAllStars(yes == 1);
    if (myCarControl) {
        myCarControl->cantControl = false;
        myCarControl->handbrakeInput = 0.0f;
    }
    if (talon::GameObject* rope = talon::GameObject::Find("ROPECAR")) talon::Destroy(rope);
    if (myCam) {
        myCam->distance = kCameraDistance;
        myCam->currentDistance = kCameraDistance;
    }
    if (talon::GameObject* sky = talon::GameObject::Find("SkyBox")) sky->SendMessage("fix");
}

// Reverses what onClickLaunchMission set up, but leaves the pads and both step values to the
// caller. currentMissionStart is kept, which is what lets RetryMission open the same briefing
// again.
void ManageMission::ClearMission() {
    SetupMission(0);
    if (StartMission* pad = currentMissionStart.get())
        if (talon::GameObject* resource = talon::GameObject::Find(MissionObjectName(pad->ID))) talon::Destroy(resource);
    if (myMap) myMap->isActive = true;
    if (GarageButton) GarageButton->SetActive(true);
}

// ---- results ---------------------------------------------------------------------------

void ManageMission::WinMission() {
    // A mission already lost (or won) keeps its first result.
    if (Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission) return;
    // Set before the dialog opens; from here on a late LostMission call returns at the check
    // above.
    Config::Step = Config::stepWinMission;
    Config::MissionStep = Config::mstepEnd;
    if (myWinGui) myWinGui->showWin(true);
    controlsAtRest(1);
    showControls(false);
}

// Back to free driving from where the mission ended: unlike SpawnCar, this does not move the
// truck. The mission is cleared before its steps are reset and the pads return.
void ManageMission::onClickWinEndMission() {
    if (myWinGui) myWinGui->showWin(false);
    ClearMission();
    clearHud();
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    ActiveAllMissions(1);
    showControls(true);
}

void ManageMission::onClickRetryMission() {
    if (myWinGui) myWinGui->showWin(false);
    RetryMission();
}

void ManageMission::LostMission() {
    if (Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission) return;
    // Sinking while the briefing or the refuel screen is on its way: they must not open over
    // the lost dialog.
    CancelInvoke("LaunchLoadingMission");
    CancelInvoke("LoadingFuelStart");
    // MissionStep is deliberately not changed: onClickLostEndRetry reads it to tell a lost mission
    // from a loss in free driving.
    Config::Step = Config::stepFinFailed;
    showControls(false);
    controlsAtRest(0);
    if (myLostGui) myLostGui->showLost(true);
}

void ManageMission::onClickLostEndRetry() {
    if (myLostGui) myLostGui->showLost(false);
    // A loss during a mission or its loading reopens the briefing; a loss in free driving has
    // nothing to retry and respawns at the nearest point.
    if (Config::MissionStep != Config::mstepNone) RetryMission();
    else SpawnCar(nullptr, 0);
}

// Resetting MissionStep is essential: after a loss it can still be mstepInGame, and
// onClickLaunchMission would then ignore the Go button. The briefing opens at once, without the
// pad's delay.
void ManageMission::RetryMission() {
    ClearMission();
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
    LaunchLoadingMission();
}

void ManageMission::onClickLostEndAbort() {
    if (myLostGui) myLostGui->showLost(false);
    onClickAbortMission();
}

// Handles three situations: a mission still loading, a mission in progress and plain free driving.
// The test has to precede SpawnCar, which overwrites both step values.
void ManageMission::onClickAbortMission() {
    StartMission* pad = currentMissionStart.get();
    // Respawning from the pause dialog before any pad was entered: nothing to abort.
    if (pad) {
        logEvent("OnClick", "Abort Mission " + std::to_string(pad->ID), "");
        reselectMission = true;
        prevMission = pad->ID;
    }
    if (Config::Step == Config::stepLoadingMission) {
        // Drops the pending briefing, which would otherwise open after the respawn. No
        // ClearMission is needed, because the mission resource is created only by the Go button
        // and a retry has already removed the old one.
        CancelInvoke();
        SpawnCar(nullptr, 1);
        if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(false, LoadingMissionGui::typeBriefing);
    } else if (Config::MissionStep != Config::mstepNone && pad) {
        // Goes to the pad's own ReSpawn, or the nearest one if it has none; ClearMission then
        // restores speed and camera angle and removes the course.
        SpawnCar(pad, 0);
        ClearMission();
    } else {
        SpawnCar(nullptr, 0);
    }
}

// ---- refuel ----------------------------------------------------------------------------

void ManageMission::LoadingRefuel() {
    // Takes the controls away at once, shows the line for refuelDelay and then opens the refuel
    // screen. Control returns only in onClickLoadingRefuelEnd, or through the lost dialog, since
    // LostMission cancels the pending screen.
    showControls(false);
    Config::Step = Config::stepRefuel;
    controlsAtRest(0);
    writeLimit(true, "Need gas !");
    Invoke("LoadingFuelStart", refuelDelay);
}

void ManageMission::LoadingFuelStart() {
    writeLimit(false, "");
    if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(true, LoadingMissionGui::typeRefuel);
}

void ManageMission::onClickLoadingRefuelEnd() {
    if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(false, LoadingMissionGui::typeRefuel);
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    showControls(true);
}

// ---- garage suggestion -----------------------------------------------------------------

void ManageMission::clickOk() { GarageAnalytics::messageOk(); }

// Closes the message before passing on the answer. canWait is already false by then, so the timer
// does not show it again in this scene.
void ManageMission::clickCancel() {
    if (garageMessage) garageMessage->SetActive(false);
    GarageAnalytics::messageCancel();
}

// Delayed end of the pickup and not-ready messages, invoked by name after limitLineSeconds.
void ManageMission::WriteClearLimit() { writeLimit(false, ""); }

// ---- companions ------------------------------------------------------------------------

void ManageMission::logEvent(const std::string& category, const std::string& action, const std::string& label) {
    // Without an analytics instance the event is dropped and the mission flow goes on.
    if (GoogleAnalytics* analytics = GoogleAnalytics::Instance.get()) analytics->LogEvent(category, action, label, 0);
}

// Keeps Config::showGUI in step with the control object, and sets the flag even when "AllControls"
// was not found.
void ManageMission::showControls(bool on) {
    if (allControl) allControl->SetActive(on);
    Config::showGUI = on;
}

// `turn` is handed on to PlayerMove::Reset; WinMission passes 1, the other callers 0.
void ManageMission::controlsAtRest(int turn) {
    if (playerMove) playerMove->Reset(turn);
}

void ManageMission::clearHud() {
    if (myWrite) myWrite->Clear();
}

void ManageMission::writeLimit(bool write, const std::string& msg) {
    if (myWrite) myWrite->ecrireLimit(write, msg);
}

// The strings are the names under which other code reaches these members. MissionButton looks up
// "Missions:ManageMission." plus an operation at run time, so renaming a method here still
// compiles but leaves its button without an answer.
TALON_REGISTER(ManageMission,
               talon::TypeBuilder<ManageMission>("ManageMission")
                   .field("allMission", &ManageMission::allMission)
                   .field("StarOn", &ManageMission::StarOn)
                   .field("StarOff", &ManageMission::StarOff)
                   .field("playerMove", &ManageMission::playerMove)
                   .field("myLoadingMissionGui", &ManageMission::myLoadingMissionGui)
                   .field("myWinGui", &ManageMission::myWinGui)
                   .field("myLostGui", &ManageMission::myLostGui)
                   .field("currentMissionStart", &ManageMission::currentMissionStart)
                   .field("allControl", &ManageMission::allControl)
                   .field("lastRot", &ManageMission::lastRot)
                   .field("lastPos", &ManageMission::lastPos)
                   .field("myPlayer", &ManageMission::myPlayer)
                   .field("myWrite", &ManageMission::myWrite)
                   .field("myMap", &ManageMission::myMap)
                   .field("myCarControl", &ManageMission::myCarControl)
                   .field("starsMain", &ManageMission::starsMain)
                   .field("tabStar", &ManageMission::tabStar)
                   .field("myGyro", &ManageMission::myGyro)
                   .field("myCam", &ManageMission::myCam)
                   .field("Radar1", &ManageMission::Radar1)
                   .field("Radar2", &ManageMission::Radar2)
                   .field("Radar3", &ManageMission::Radar3)
                   .field("DirectLaunch", &ManageMission::DirectLaunch)
                   .field("TestMission", &ManageMission::TestMission)
                   .field("DontSpawnMission", &ManageMission::DontSpawnMission)
                   .field("DirectWin", &ManageMission::DirectWin)
                   .field("DirectLost", &ManageMission::DirectLost)
                   .field("garageProposition", &ManageMission::garageProposition)
                   .field("spawno", &ManageMission::spawno)
                   .field("GarageButton", &ManageMission::GarageButton)
                   .field("garageMessage", &ManageMission::garageMessage)
                   .field("canWait", &ManageMission::canWait)
                   .field("reselectMission", &ManageMission::reselectMission)
                   .field("prevMission", &ManageMission::prevMission)
                   .field("old_speed", &ManageMission::old_speed)
                   .field("old_CamAngleY", &ManageMission::old_CamAngleY)
                   .method("PreLaunchMission", &ManageMission::PreLaunchMission)
                   .method("WinMission", &ManageMission::WinMission)
                   .method("LostMission", &ManageMission::LostMission)
                   .method("LoadingRefuel", &ManageMission::LoadingRefuel)
                   .method("SpawnCar", &ManageMission::SpawnCar)
                   .method("LaunchLoadingMission", &ManageMission::LaunchLoadingMission)
                   .method("LoadingFuelStart", &ManageMission::LoadingFuelStart)
                   .method("SetupMission", &ManageMission::SetupMission)
                   .method("ActiveAllMissions", &ManageMission::ActiveAllMissions)
                   .method("ClearMission", &ManageMission::ClearMission)
                   .method("RetryMission", &ManageMission::RetryMission)
                   .method("onClickLaunchMission", &ManageMission::onClickLaunchMission)
                   .method("onClickAbortMission", &ManageMission::onClickAbortMission)
                   .method("onClickWinEndMission", &ManageMission::onClickWinEndMission)
                   .method("onClickRetryMission", &ManageMission::onClickRetryMission)
                   .method("onClickLostEndRetry", &ManageMission::onClickLostEndRetry)
                   .method("onClickLostEndAbort", &ManageMission::onClickLostEndAbort)
                   .method("onClickLoadingRefuelEnd", &ManageMission::onClickLoadingRefuelEnd)
                   .method("clickOk", &ManageMission::clickOk)
                   .method("clickCancel", &ManageMission::clickCancel)
                   .method("WriteClearLimit", &ManageMission::WriteClearLimit));
