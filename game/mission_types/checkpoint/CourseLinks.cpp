/*
 * Gathers scene lookups and small calls that course components share. The finders return pointers
 * that callers keep and pass back in, and the helpers accept null, so a scene without a HUD or
 * manager needs no checks at the call sites.
 */
#include "game/mission_types/checkpoint/CourseLinks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace CourseLinks {

bool IsPlayer(const talon::Collider& other) { return other.gameObject()->layer() == kPlayerLayer; }

bool InPlay() { return Config::Step == Config::stepInGame; }

namespace {
template <class T>
T* findOn(const char* objectName) {
    talon::GameObject* go = talon::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

Write* FindWrite() { return findOn<Write>("Main Camera"); }

ManageMission* FindManager() { return findOn<ManageMission>("Missions"); }

void ShowTopLeft(Write* write, const std::string& msg, int colour, bool arrow) {
    if (write) write->ecrireTopLeft(msg, colour, arrow);
}

void PointArrowAt(Write* write, talon::Transform* target) {
    if (write) write->changeBeacon(target);
}

void FailWithReason(Write* write, ManageMission* manager, const std::string& reason) {
    if (write) {
        // Stored before LostMission runs, so the reason is in place when the loss is declared.
        // Without a HUD the loss still goes through.
        write->hasFailedExplication = true;
        write->failedExplication = reason;
    }
    if (manager) manager->LostMission();
}

void PlayOwnSound(const talon::Component& owner) {
    // An owner without an audio source stays silent.
    if (auto* sound = owner.GetComponent<talon::AudioSource>()) sound->Play();
}

}  // namespace CourseLinks
