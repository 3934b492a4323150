// A plain test truck built in code (the game's vehicles are data), for the vehicle tests.
#pragma once

#include "PhysicsTestUtil.h"
#include "engine/physics/GroundBuilder.h"
#include "engine/physics/VehicleWheel.h"
#include "engine/math/Rotation.h"
#include "engine/physics/WheeledVehicle.h"

namespace talon::testing {

struct TestTruck {
    GameObject* go = nullptr;
    Rigidbody* rb = nullptr;
    WheeledVehicle* vehicle = nullptr;
};

// Origin 1 unit above the ground it stands on; wheels of radius 0.5 in axles along z.
inline TestTruck MakeTestTruck(const Vector3& at, int axles = 3) {
    TestTruck t;
    t.go = GameObject::Create("Truck");
    t.go->transform()->setPosition(at);
    auto* body = t.go->AddComponent<BoxCollider>();
    body->setSize({2.2f, 0.9f, 5.0f});
    body->setCenter({0, 0.35f, 0});
    t.rb = t.go->AddComponent<Rigidbody>();
    t.rb->setMass(1200.0f);
    t.rb->setCenterOfMass({0, -0.2f, 0});
    t.rb->setContinuousCollision(true);
    t.vehicle = t.go->AddComponent<WheeledVehicle>();
    for (int a = 0; a < axles; ++a) {
        float z = axles == 1 ? 0.0f : 1.9f - 3.8f * static_cast<float>(a) / static_cast<float>(axles - 1);
        for (float x : {-1.0f, 1.0f}) {
            GameObject* mount = GameObject::Create("Wheel", t.go->transform());
            mount->transform()->setLocalPosition({x, -0.05f, z});
            GameObject* visual = GameObject::Create("Tyre", mount->transform());
            (void)visual;
            auto* w = mount->AddComponent<VehicleWheel>();
            w->radius = 0.5f;
            w->suspensionRestLength = 0.45f;
            w->steer = a == 0;
            w->handbrake = a == axles - 1;
        }
    }
    return t;
}

inline bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace talon::testing
