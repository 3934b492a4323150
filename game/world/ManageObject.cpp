/*
 * Gathers three kinds of marker component into lists and switches the objects that carry them by
 * their distance from the player. The lists are filled at wake-up and on request, while a refresh
 * tick only walks them, so a marker created later is ignored until FindMarkedObjects runs again.
 * The reach is read from Config::ObjectDistance on each pass, so a new quality level shows at the
 * next tick.
 */
#include "game/world/ManageObject.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/world/DistanceObject.h"

namespace {

// Switches only on a change, so that untouched objects keep their enable hooks quiet.
bool SwitchByDistance(talon::Component* marker, const talon::Vector3& truck, float reach) {
    talon::GameObject* o = marker->gameObject();
    const bool on = Utils::DistanceFast(o->transform()->position(), truck) <= reach;
    if (o->activeSelf() != on) o->SetActive(on);
    return on;
}

// Replaces the list instead of adding to it, so a repeated search does not list earlier finds
// twice.
template <class T>
void FindAll(talon::Scene* scene, std::vector<talon::Ref<T>>& out) {
    out.clear();
    for (T* marker : scene->FindObjectsOfType<T>(true)) out.emplace_back(marker);
}

}  // namespace

void ManageObject::Awake() {
    FindMarkedObjects();
    player = talon::GameObject::Find("Player");
}

void ManageObject::FindMarkedObjects() {
    talon::Scene* scene = gameObject()->scene();
    FindAll(scene, allDistanceObject);
    FindAll(scene, allDistanceObjectMini);
    FindAll(scene, allDistanceObjectMission);
    objectTotal = static_cast<int>(allDistanceObject.size());
    objectMiniTotal = static_cast<int>(allDistanceObjectMini.size());
}

void ManageObject::Update() {
    if (Config::refreshObjectQuality) RefreshObjects();
}

void ManageObject::RefreshObjects() {
    // The truck is made by start-up; a scene may wake this object before it exists.
    if (!player) player = talon::GameObject::Find("Player");
    talon::GameObject* truck = player.get();
    // Without a truck the objects keep their state and the counts stay as the last pass left them.
    if (!truck) return;
    const talon::Vector3 at = truck->transform()->position();
    const float reach = Config::ObjectDistance;
    objectActive = 0;
    for (const auto& m : allDistanceObject)
        if (m) objectActive += SwitchByDistance(m.get(), at, reach);
    objectMiniActive = 0;
    // With a reach of 600, an object 250 away is on as a normal marker but off as a small one,
    // whose reach is 200.
    for (const auto& m : allDistanceObjectMini)
        if (m) objectMiniActive += SwitchByDistance(m.get(), at, reach / 3.0f);
    // During a mission step the mission markers are left in the state they have, whatever the
    // truck's distance.
    if (Config::MissionStep != Config::mstepNone) return;
    for (const auto& m : allDistanceObjectMission)
        if (m) SwitchByDistance(m.get(), at, reach);
}

TALON_REGISTER(DistanceObject, talon::TypeBuilder<DistanceObject>("DistanceObject"));
TALON_REGISTER(DistanceObjectMini, talon::TypeBuilder<DistanceObjectMini>("DistanceObjectMini"));
TALON_REGISTER(DistanceObjectMission, talon::TypeBuilder<DistanceObjectMission>("DistanceObjectMission"));
TALON_REGISTER(ManageObject, talon::TypeBuilder<ManageObject>("ManageObject")
                                 .field("player", &ManageObject::player)
                                 .field("objectActive", &ManageObject::objectActive)
                                 .field("objectTotal", &ManageObject::objectTotal)
                                 .field("objectMiniTotal", &ManageObject::objectMiniTotal)
                                 .field("objectMiniActive", &ManageObject::objectMiniActive)
                                 .method("FindMarkedObjects", &ManageObject::FindMarkedObjects));
