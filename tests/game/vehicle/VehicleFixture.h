// A player truck assembled from its command components (no physics unless a test adds
// it), and probes standing in for the components of other subsystems the truck talks to.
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

// Records the operations called on it and the fields written to it, by name.
class Probe : public talon::Component {
public:
    std::vector<std::string> calls;
    bool hasFailedExplication = false;
    std::string failedExplication;
};

// One probe class per stand-in, since the registry knows a class by one name.
template <class Tag>
class ProbeOf : public Probe {};
struct LayoutTag {};
struct CameraTag {};
struct MapTag {};
struct HudTag {};
struct MissionTag {};

// Gives a probe a subsystem's type name unless the real component is already built, in
// which case the caller skips (the subsystem's own tests cover the real one).
template <class Tag>
bool RegisterProbeAs(const std::string& typeName, const std::vector<std::string>& methods) {
    const talon::ComponentType* existing = talon::ComponentRegistry::Find(typeName);
    if (existing) return existing->type == typeid(ProbeOf<Tag>);
    talon::ComponentType type;
    type.name = typeName;
    type.type = typeid(ProbeOf<Tag>);
    type.create = [] { return std::unique_ptr<talon::Component>(std::make_unique<ProbeOf<Tag>>()); };
    for (const std::string& m : methods)
        type.ownMethods.push_back({m, 0, [m](talon::Component& c, const talon::Json& args) {
                                       std::string entry = m;
                                       for (const auto& a : args) entry += ":" + a.dump();
                                       static_cast<Probe&>(c).calls.push_back(entry);
                                       return talon::Json(nullptr);
                                   }});
    type.ownFields.push_back({"hasFailedExplication",
                              [](const talon::Component& c) { return talon::Json(static_cast<const Probe&>(c).hasFailedExplication); },
                              [](talon::Component& c, const talon::Json& j, talon::LoadContext*) {
                                  static_cast<Probe&>(c).hasFailedExplication = j.get<bool>();
                              }});
    type.ownFields.push_back({"failedExplication",
                              [](const talon::Component& c) { return talon::Json(static_cast<const Probe&>(c).failedExplication); },
                              [](talon::Component& c, const talon::Json& j, talon::LoadContext*) {
                                  static_cast<Probe&>(c).failedExplication = j.get<std::string>();
                              }});
    talon::ComponentRegistry::Add(std::move(type));
    return true;
}

// A probe on a new scene object of that name.
inline Probe* AddProbe(const std::string& objectName, const std::string& typeName) {
    talon::GameObject* go = talon::GameObject::Find(objectName);
    if (!go) go = talon::GameObject::Create(objectName);
    return static_cast<Probe*>(go->AddComponent(typeName));
}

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
    }
    static void Frame(float dt = 0.02f, int n = 1) {
        for (int i = 0; i < n; ++i) talon::Engine::Get().Frame(dt);
    }
};

}  // namespace vehicle_test
