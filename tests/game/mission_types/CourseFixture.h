// A small world for the checkpoint courses: the HUD, the mission manager (no pads), a
// player made of one kinematic box on the player's layer that a test teleports into
// trigger volumes, and course resources written here as data: a straight chain of gates
// along +z (speed-trap signs on request), the end gate with its blinking light, cones,
// grass, stars and crash zones.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FreshGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/InitMissions.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"
#include "game/mission_types/checkpoint/CheckMain.h"
#include "game/mission_types/checkpoint/CheckWarn.h"
#include "game/mission_types/checkpoint/Clignote.h"

namespace course_test {

using talon::Json;

constexpr float kGateSpacing = 20.0f;

inline Json Box(float x, float y, float z, bool trigger = true) {
    return {{"type", "BoxCollider"}, {"isTrigger", trigger}, {"size", {x, y, z}}};
}

inline Json Renderer() { return {{"type", "MeshRenderer"}, {"primitive", "box"}}; }

// Gate i (0-based) at z = 20 (i + 1); with `signs`, each under "Trap<i>" beside its sign.
inline Json GateChain(int count, bool signs) {
    Json gates = Json::array();
    auto path = [&](int i) { return signs ? "Gates/Trap" + std::to_string(i) + "/Check" : "Gates/Gate" + std::to_string(i); };
    for (int i = 0; i < count; ++i) {
        Json warn = {{"type", "CheckWarn"}};
        if (i + 1 < count) warn["nextCheck"] = path(i + 1);
        if (i > 0) warn["previousCheck"] = path(i - 1);
        Json gate = {{"name", signs ? "Check" : "Gate" + std::to_string(i)}, {"components", {Box(8, 4, 1), Renderer(), warn}}};
        const Json at = {0.0f, 2.0f, kGateSpacing * (i + 1)};
        if (!signs) {
            gate["position"] = at;
            gates.push_back(gate);
            continue;
        }
        Json text = {{"type", "TextMesh"}, {"text", ""}};
        Json info = {{"name", "Info"},
                     {"position", {0, 6, 0}},
                     {"children", {{{"name", "Speed Value"}, {"components", {text}}}, {{"name", "Texte"}, {"components", {text}}}}}};
        gates.push_back({{"name", "Trap" + std::to_string(i)}, {"position", at}, {"children", {gate, info}}});
    }
    return {{"name", "Gates"}, {"children", gates}};
}

inline Json EndGate(bool withLight) {
    Json components = {Box(10, 4, 1), Renderer(), {{"type", "EndMission"}}};
    if (withLight) components.push_back({{"type", "Clignote"}, {"isWarning", false}});
    return {{"name", "EndMission"}, {"position", {0, 2, 500}}, {"components", components}};
}

// A gate-chain course; speed traps get the tables, the gauge and `checks`.
inline Json GateCourse(int gates, bool speedTrap = false, std::vector<float> minSpeed = {}, std::vector<float> maxSpeed = {}) {
    Json referee = {{"type", "CheckMain"}, {"firstCheck", speedTrap ? "Gates/Trap0/Check" : "Gates/Gate0"}};
    Json mission = {{"name", "Mission"}, {"components", {referee}}};
    if (speedTrap) {
        Json checks = Json::array();
        for (int i = 0; i < gates; ++i) checks.push_back("Gates/Trap" + std::to_string(i) + "/Check");
        mission["components"][0].update({{"SpeedTrap", true}, {"minSpeed", minSpeed}, {"maxSpeed", maxSpeed}, {"checks", checks},
                                         {"speedBar", "Mission/SpeedBar"}, {"localPos", {0, -1, 0}}});
        mission["children"] = {{{"name", "SpeedBar"},
                                {"components", {{{"type", "valueProgress"}, {"bar", "Mission/SpeedBar/Bar"}}}},
                                {"children", {{{"name", "Bar"}}}}}};
    }
    return {{"name", "Course"}, {"children", {mission, GateChain(gates, speedTrap), EndGate(true)}}};
}

class CourseTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game::Reset();
        talon::Physics::setGravity({0.0f, -9.81f, 0.0f});
        const Json world = {
            {"objects",
             {{{"name", "Main Camera"}, {"components", {{{"type", "Write"}}}}},
              {{"name", "Missions"}, {"components", {{{"type", "ManageMission"}, {"DontSpawnMission", true}}}}},
              {{"name", "Player"},
               {"layer", 8},
               {"position", {0, 2, -50}},
               {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}, Box(2, 2, 4, false)}}}}}};
        talon::Engine::Get().scene().AwakenAll(talon::SceneLoader::BuildScene(world, "course world"));
        player = talon::GameObject::Find("Player");
        hud = talon::GameObject::Find("Main Camera")->GetComponent<Write>();
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }

    // The mission being played (its catalogue record), in play, with its course built.
    void Play(int mission, const Json& course) {
        Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(mission)];
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepInGame;
        root = talon::SceneLoader::BuildPrefab(course, nullptr, "course");
        talon::Engine::Get().scene().Awaken(root);
        Frames(1);
        referee = talon::GameObject::Find("Mission")->GetComponent<CheckMain>();
    }

    // The player's box placed at a point; the next physics step reports what it entered.
    void MovePlayer(float x, float y, float z) {
        player->transform()->setPosition({x, y, z});
        Frames(2);
    }
    void PassGate(int i) { MovePlayer(0.0f, 2.0f, kGateSpacing * (i + 1)); }
    void Away() { MovePlayer(0.0f, 2.0f, -50.0f); }

    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(dt);
    }

    CheckWarn* Gate(int i) const {
        talon::Transform* g = root->transform()->Find("Gates/Gate" + std::to_string(i));
        if (!g) g = root->transform()->Find("Gates/Trap" + std::to_string(i) + "/Check");
        return g ? g->gameObject()->GetComponent<CheckWarn>() : nullptr;
    }
    Clignote* EndLight() const { return talon::GameObject::Find("EndMission")->GetComponent<Clignote>(); }
    bool Lost() const { return Config::Step == Config::stepFinFailed; }

    talon::GameObject* player = nullptr;
    talon::GameObject* root = nullptr;
    Write* hud = nullptr;
    CheckMain* referee = nullptr;
};

}  // namespace course_test
