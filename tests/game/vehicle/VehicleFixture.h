// A player truck assembled from its command components (no physics unless a test adds
// it); the components of other subsystems it talks to are the real ones, added by a test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/Gyrophare.h"
#include "game/vehicle/PlayerMove.h"

namespace vehicle_test {

struct Truck {
    talon::GameObject* go = nullptr;
    CarControl* control = nullptr;
    CarPhysics* physics = nullptr;
    GyroManage* gyro = nullptr;
    Gyrophare* unit = nullptr;
    PlayerMove* move = nullptr;
};

inline Truck MakeTruck() {
    Truck t;
    t.go = talon::GameObject::Create("Player");
    t.control = t.go->AddComponent<CarControl>();
    t.physics = t.go->AddComponent<CarPhysics>();
    talon::GameObject* bar = talon::GameObject::Create("LightBar", t.go->transform());
    t.unit = bar->AddComponent<Gyrophare>();
    t.gyro = t.go->AddComponent<GyroManage>();
    t.gyro->gyro1 = t.unit;
    t.move = t.go->AddComponent<PlayerMove>();
    return t;
}

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
        talon::Physics::setGravity({0.0f, -9.81f, 0.0f});
    }
    void TearDown() override {
        talon::Engine::Get().Reset();
        Config::ResetToDefaults();
        talon::PlayerPrefs::DeleteAll();
        talon::Physics::setGravity({0.0f, -9.81f, 0.0f});  // some tests switch it off
    }
    static void Frame(float dt = 0.02f, int n = 1) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(dt);
    }
};

}  // namespace vehicle_test
