// A small world for the AI cars: flat ground, the player as a kinematic box, the HUD and
// the mission manager, and a real AI car (the AICar1 vehicle with AIMain and AIMoveToPoint)
// on a straight route of groups along +z, all written here as data.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../FreshGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

namespace ai_test {

using talon::Json;

inline Json Box(float x, float y, float z, bool trigger = false) {
    return {{"type", "BoxCollider"}, {"isTrigger", trigger}, {"size", {x, y, z}}};
}

// Groups at z = spacing, 2 spacing, ...; each with one point on the line (x = 0).
inline Json StraightRoute(int groups, float spacing, float reach = 6.0f) {
    Json children = Json::array();
    for (int i = 0; i < groups; ++i) {
        Json check = {{"type", "AIChecks"}, {"minDistanceOK", reach}};
        if (i + 1 < groups) check["nextId"] = "Route/G" + std::to_string(i + 2);
        children.push_back({{"name", "G" + std::to_string(i + 1)},
                            {"position", {0.0f, 0.5f, spacing * (i + 1)}},
                            {"components", {check}},
                            {"children", {{{"name", "p"}}}}});
    }
    return {{"name", "Route"}, {"children", children}};
}

inline Json Car(const Json& brain) {
    Json ai = {{"type", "AIMain"}, {"firstCheck", "Route/G1"}};
    if (brain.is_object()) ai.update(brain);
    return {{"prefab", "car/AICar1"}, {"name", "Car"}, {"position", {0, 1.2, 0}}, {"components", {{{"type", "AIMoveToPoint"}}, ai}}};
}

class AITest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_game::Reset();
        talon::Physics::setGravity({0.0f, -9.81f, 0.0f});
        const Json world = {
            {"objects",
             {{{"name", "Ground"}, {"layer", 9}, {"position", {0, -0.5, 200}}, {"components", {Box(400, 1, 800)}}},
              {{"name", "Main Camera"}, {"components", {{{"type", "Write"}}}}},
              {{"name", "Missions"}, {"components", {{{"type", "ManageMission"}, {"DontSpawnMission", true}}}}},
              {{"name", "Player"},
               {"layer", 8},
               {"position", {30, 2, -40}},
               {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}, Box(2, 2, 4)}}}}}};
        talon::Engine::Get().scene().AwakenAll(talon::SceneLoader::BuildScene(world, "ai world"));
        player = talon::GameObject::Find("Player");
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
    }

    // The mission's record, the game step, and the mission's objects built.
    talon::GameObject* Build(int mission, int step, const Json& children) {
        Config::currentMISSION = Config::AllMissions[Utils::MissionGetPosFromId(mission)];
        Config::Step = step;
        Config::MissionStep = Config::mstepInGame;
        talon::GameObject* root = talon::SceneLoader::BuildPrefab({{"name", "Course"}, {"children", children}}, nullptr, "course");
        talon::Engine::Get().scene().Awaken(root);
        Frames(1);
        return root;
    }
    AIMain* CarBrain() const { return talon::GameObject::Find("Car")->GetComponent<AIMain>(); }
    float CarZ() const { return talon::GameObject::Find("Car")->transform()->position().z; }

    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(dt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    talon::GameObject* player = nullptr;
};

}  // namespace ai_test
