/*
 * Measures the truck's forward speed each frame, keeps the free-driving record in Config, and
 * carries out the water failure. Awake caches the components and paints the body; FailedWater is
 * registered by name and passes the loss on to the HUD and the mission manager through PartLinks.
 */
#include "game/vehicle/CarPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/PartLinks.h"

namespace {
// How long the splash stays in the world.
constexpr float kSplashLifetime = 4.0f;
}

void CarPhysics::Awake() {
    thisRigidbody = GetComponent<talon::Rigidbody>();
    thisTransform = transform();
    m_CarControl = GetComponent<CarControl>();
    findCompanions();
    if (bodyColor) bodyColor->color = Config::COLORCAR;
}

// Looks up only the links still empty, so it can be called again at any time and keeps those
// already found.
void CarPhysics::findCompanions() {
    if (!myWrite) myWrite = PartLinks::Find("Main Camera", "Write");
    if (!manageMission) manageMission = PartLinks::Find("Missions", "ManageMission");
}

void CarPhysics::Update() {
    if (!thisRigidbody) return;
    // Sideways motion does not count: moving at 10 at 60 degrees to the forward axis gives 5, and
    // straight backwards gives -10.
    Speed = glm::dot(thisRigidbody->velocity(), transform()->forward());
    // Speeds reached while a mission step is active never raise the record.
    if (Speed > Config::MaxSpeed && Config::MissionStep == Config::mstepNone) Config::MaxSpeed = Speed;
}

void CarPhysics::FailedWater() {
    // The pitch kick is fixed, while yaw and roll each take their own nbRandomSens factor, so
    // tumbles can differ.
    if (talon::Rigidbody* rb = thisRigidbody.get())
        rb->AddRelativeTorque({300.0f, 200.0f * Utils::nbRandomSens(), 200.0f * Utils::nbRandomSens()},
                              talon::ForceMode::Impulse);
    if (!heliSplash.empty()) {
        talon::GameObject* splash =
            talon::Resources::Instantiate(heliSplash, transform()->position(), transform()->rotation());
        if (splash) talon::Destroy(splash, kSplashLifetime);
    }
    // The HUD and the mission manager may have come after this truck.
    findCompanions();
    // The reason is written before LostMission runs, so it is already in place when the mission
    // ends.
    PartLinks::Set(myWrite.get(), "hasFailedExplication", true);
    PartLinks::Set(myWrite.get(), "failedExplication", "Don't fall in the water !");
    PartLinks::Call(manageMission.get(), "LostMission");
}

TALON_REGISTER(CarPhysics, talon::TypeBuilder<CarPhysics>("CarPhysics")
                               .field("heliSplash", &CarPhysics::heliSplash)
                               .field("Speed", &CarPhysics::Speed)
                               .field("bodyColor", &CarPhysics::bodyColor)
                               .method("FailedWater", &CarPhysics::FailedWater));
