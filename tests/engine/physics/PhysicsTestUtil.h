// Small scenes for the physics tests: boxes and spheres on demand, an event recorder, and
// stepping the engine by whole physics steps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace talon::testing {

// Writes every trigger and collision event its object hears as "Enter:Other" and so on.
class EventLog : public Component {
public:
    // Kept in the order heard, with triggers and collisions mixed.
    std::vector<std::string> events;
    // Grows together with collisionObjects, one entry per collision enter, so index i in both
    // means the same impact. The indices don't match those of events.
    std::vector<float> enterSpeeds;
    std::vector<std::string> collisionObjects;

    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter:" + other.name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay:" + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit:" + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        // The text uses the collider's name, collisionObjects the name of the collision's object.
        // They differ when a child collider without a body of its own is hit.
        events.push_back("CollisionEnter:" + c.collider->name());
        enterSpeeds.push_back(c.relativeSpeed());
        collisionObjects.push_back(c.gameObject->name());
    }
    void OnCollisionStay(const Collision& c) override { events.push_back("CollisionStay:" + c.collider->name()); }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit:" + c.collider->name()); }

    // Counts exact matches: each comparison adds 0 or 1. A name that matches no object simply
    // gives 0, so a misspelt one makes a "not heard" check pass.
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    bool has(const std::string& event) const { return count(event) > 0; }
};

// None means no Rigidbody is added at all, which leaves the collider as static scenery.
enum class Body { None, Dynamic, Kinematic };

// Handles to one object and its parts. Nothing here owns or frees them, and they must not be used
// once the object is destroyed or the engine reset. rb stays null for Body::None.
struct Thing {
    GameObject* go = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rb = nullptr;
    EventLog* log = nullptr;
};

// Builds a box with its event log. The parent is attached at creation and the position is written
// afterwards through setPosition, so under a moved parent it still means a world position. The
// default is scenery without a body.
inline Thing MakeBox(const std::string& name, const Vector3& position, const Vector3& size, Body body = Body::None,
                     bool trigger = false, int layer = 0, Transform* parent = nullptr) {
    Thing t;
    t.go = GameObject::Create(name, parent);
    t.go->setLayer(layer);
    t.go->transform()->setPosition(position);
    t.log = t.go->AddComponent<EventLog>();
    auto* box = t.go->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(trigger);
    t.collider = box;
    if (body != Body::None) {
        t.rb = t.go->AddComponent<Rigidbody>();
        t.rb->setIsKinematic(body == Body::Kinematic);
    }
    return t;
}

// Unlike MakeBox this defaults to a dynamic body, so a sphere made with a name, place and radius
// falls.
inline Thing MakeSphere(const std::string& name, const Vector3& position, float radius, Body body = Body::Dynamic,
                        int layer = 0) {
    Thing t;
    t.go = GameObject::Create(name);
    t.go->setLayer(layer);
    t.go->transform()->setPosition(position);
    t.log = t.go->AddComponent<EventLog>();
    auto* sphere = t.go->AddComponent<SphereCollider>();
    sphere->setRadius(radius);
    t.collider = sphere;
    if (body != Body::None) {
        t.rb = t.go->AddComponent<Rigidbody>();
        t.rb->setIsKinematic(body == Body::Kinematic);
    }
    return t;
}

// A fresh engine per test, stepped one physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    // Layer pairs, gravity and the trigger switch are static settings that tests change, so each
    // is set back by hand alongside the engine reset. A derived fixture must call this before it
    // builds its scene.
    void SetUp() override {
        Engine::Get().Reset();
        Physics::ResetLayerCollisions();
        Physics::setGravity({0.0f, -9.81f, 0.0f});
        Physics::queriesHitTriggers = true;
    }
    // Resets again so that no object outlives the test that made it.
    void TearDown() override { Engine::Get().Reset(); }

    // Each frame lasts exactly one fixed step, so n frames give n physics steps at normal time
    // scale. With the time scale at 0 the frames still run but the physics doesn't advance.
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) Engine::Get().Frame(Time::fixedDeltaTime);
    }
};

}  // namespace talon::testing
