// A small driving scene for the mission flow: the truck with two colliders, the HUD, the
// manager with three real pads (7; 5, a cargo mission; 99, the test referee's, limiting the
// truck to 12) and two bonus stars.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FreshGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/missions/GarageAnalytics.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StarsOne.h"
#include "game/missions/StartMission.h"
#include "game/missions/Write.h"
#include "game/services/GoogleAnalytics.h"
#include "game/vehicle/CarControl.h"

namespace flow_test {

using talon::Json;

// Builds the scene for the mission flow tests and gives them steps to play it with. Pad and Star
// describe prefab instances, FlowScene puts them together with the truck, HUD and manager, and
// FlowTest loads the result and keeps pointers into it. A test calls Load first, then usually
// StartMissionAt, which goes through the trigger hooks, the wait and the launch button in turn.
// Trigger hooks are called by hand, so entering a pad does not depend on physics contacts.
inline Json Pad(const std::string& name, int id, float x, float speedLimit = 0.0f) {
    return {{"prefab", "missions/Pad"}, {"name", name}, {"active", true}, {"position", {x, 0, 0}},
            {"set", {{"StartMission", {{"ID", id}, {"Speed_M", speedLimit}}}}}};
}

// The stars lie along z at x = 0 while the pads lie along x from 100 on, so a truck on a pad is
// not near a star.
inline Json Star(const std::string& name, int id, float z) {
    return {{"prefab", "missions/BonusStar"}, {"name", name}, {"position", {0, 1, z}}, {"set", {{"StarsOne", {{"ID", id}}}}}};
}

// `managerFields`: scene settings of the manager (test switches).
inline Json FlowScene(const Json& managerFields = Json::object()) {
    // One component list serves both Body and Cab. Two colliders on one truck mean that a pad gets
    // two enter and two exit calls per visit.
    Json collider = {{{"type", "BoxCollider"}}};
    Json manager = {{"type", "ManageMission"}, {"StarOn", "missions/mat/StarOn"}, {"StarOff", "missions/mat/StarOff"}};
    // The caller's fields are merged last, so they can replace the defaults above as well as add
    // switches.
    manager.update(managerFields);
    return {{"objects",
             {{{"name", "GoogleAnalytics"}, {"components", {{{"type", "GoogleAnalytics"}}}}},
              {{"name", "Player"},
               {"layer", 8},
               {"components", {{{"type", "CarControl"}, {"maxSpeed", 30.0}}, {{"type", "PlayerMove"}}}},
               {"children",
                {{{"name", "Body"}, {"layer", 8}, {"components", collider}},
                 {{"name", "Cab"}, {"layer", 8}, {"components", collider}}}}},
              {{"name", "Main Camera"}, {"components", {{{"type", "Write"}}}}},
              {{"name", "AllControls"}},
              {{"name", "Missions"},
               {"components", {manager}},
               {"children", {Pad("Pad7", 7, 100.0f), Pad("Pad5", 5, 300.0f), Pad("Pad99", 99, 500.0f, 12.0f)}}},
              {{"name", "MainStars"},
               {"components", {{{"type", "StarsMain"}}}},
               {"children", {Star("Star1", 1, 50.0f), Star("Star2", 2, 80.0f)}}}}}};
}

// SetUp only clears the state and does not load a scene, so a test can prepare settings or saved
// values before it calls Load.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game::Reset();
        Config::CAR = 1;
    }
    // Analytics settings and saved preferences are not part of the scene, so they are reset
    // separately; otherwise they would carry over into the next test.
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        GarageAnalytics::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }

    // Loads the scene and runs its first frame (the manager's first frame spawns the truck).
    void Load(const Json& managerFields = Json::object()) {
        // Removing the old objects first allows a second Load within one test. The pointers below
        // are then looked up afresh, and copies a test took earlier are stale.
        talon::Engine::Get().scene().UnloadSceneObjects();
        talon::Engine::Get().scene().AwakenAll(talon::SceneLoader::BuildScene(FlowScene(managerFields), "flow"));
        manager = talon::GameObject::Find("Missions")->GetComponent<ManageMission>();
        player = talon::GameObject::Find("Player")->transform();
        body = talon::GameObject::Find("Player/Body")->GetComponent<talon::Collider>();
        cab = talon::GameObject::Find("Player/Cab")->GetComponent<talon::Collider>();
        hud = talon::GameObject::Find("Main Camera")->GetComponent<Write>();
        stars = talon::GameObject::Find("MainStars")->GetComponent<StarsMain>();
        // Start points apart from the pads, so that a start and a respawn can be told apart.
        for (const char* name : {"Pad7", "Pad5", "Pad99"}) {
            StartMission* p = pad(name);
            // For Pad7 at x = 100 this puts the start at (100, 0, 40) and the respawn at (90, 0,
            // 0). Both are set before the first frame, which already places the truck.
            p->SpawnStart->setPosition(p->transform()->position() + talon::Vector3(0.0f, 0.0f, 40.0f));
            p->ReSpawn->setPosition(p->transform()->position() + talon::Vector3(-10.0f, 0.0f, 0.0f));
        }
        Frame();
    }

    static void Frame(float dt = 1.0f / 60.0f, int n = 1) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(dt);
    }
    // Adding 0.5 rounds to whole frames of 1/60 s: a wait of 0.1 s runs 6.
    static void Wait(float seconds) { Frame(1.0f / 60.0f, static_cast<int>(seconds * 60.0f + 0.5f)); }

    static StartMission* pad(const std::string& name) {
        return talon::GameObject::Find("Missions/" + name)->GetComponent<StartMission>();
    }
    // Calls go through the base class because C++ checks access by the static type, so a hook that
    // a derived class keeps non-public can still be called.
    static talon::Component& hooks(talon::Component* c) { return *c; }

    // The truck drives in with both colliders and stays a physics step.
    void DriveInto(StartMission* p) {
        // Only the transform moves and no frame is run here. Both colliders enter before either
        // stays, as when the whole truck is inside within one step.
        player->setPosition(p->transform()->position());
        hooks(p).OnTriggerEnter(*body);
        hooks(p).OnTriggerEnter(*cab);
        hooks(p).OnTriggerStay(*body);
        hooks(p).OnTriggerStay(*cab);
    }
    // Sends the exits only; the truck keeps its position, so a test that needs it elsewhere has to
    // move it.
    void DriveOutOf(StartMission* p) {
        hooks(p).OnTriggerExit(*body);
        hooks(p).OnTriggerExit(*cab);
    }
    // Pad, briefing, Go: the mission is running.
    void StartMissionAt(StartMission* p) {
        // The flow starts from free driving, whatever step the test was in before.
        Config::Step = Config::stepInGame;
        DriveInto(p);
        // The extra 0.1 s, six frames, makes sure the delay before the briefing has run out when
        // the button handler is called.
        Wait(ManageMission::preLaunchDelay + 0.1f);
        manager->onClickLaunchMission();
        Frame();
    }

    // Joins each event as category|action|label in the order of the hits and leaves out other
    // kinds. Without an analytics instance the list is empty, so a check for no events also passes
    // when the scene was not loaded.
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        if (GoogleAnalytics* ga = GoogleAnalytics::Instance.get())
            for (const auto& hit : ga->hits())
                if (hit.kind == "event") out.push_back(hit.category + "|" + hit.action + "|" + hit.label);
        return out;
    }

    // These point at objects owned by the scene. They are null until Load and no longer valid once
    // the engine is reset.
    ManageMission* manager = nullptr;
    talon::Transform* player = nullptr;
    talon::Collider* body = nullptr;
    talon::Collider* cab = nullptr;
    Write* hud = nullptr;
    StarsMain* stars = nullptr;
};

}  // namespace flow_test
