/*
 * Turns the pad, respawn and radar placements of the shared island into scene objects. Awake
 * fetches the island once and hands its placements to Build, which creates each pad, fills in its
 * StartMission data, moves its two child points and then switches it on. Build also hands the
 * fallback respawn point and the radars to the ManageMission on the same object, if there is one.
 */
#include "game/missions/PadsFromIsland.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"
#include "game/world/IslandGenerator.h"

namespace {
talon::Quaternion YawOf(const Placement& p) { return talon::Euler(0.0f, p.yaw, 0.0f); }

// Looks at direct children only and returns the first match, or null, which Place accepts and
// ignores.
talon::Transform* ChildNamed(talon::Transform* parent, const std::string& name) {
    for (talon::Transform* child : parent->children())
        if (child->gameObject()->name() == name) return child;
    return nullptr;
}

// Missions that change the truck: the "Pimp my ride" slalom promises 240 km/h.
float SpeedLimitOf(int missionId) { return missionId == 22 ? 240.0f / Config::SpeedAdjust : 0.0f; }

void Place(talon::Transform* t, const Placement& p) {
    if (t) t->SetPositionAndRotation(p.position, YawOf(p));
}
}  // namespace

void PadsFromIsland::Awake() {
    if (built) return;
    std::shared_ptr<const Island> island = IslandGenerator::Shared();
    // Without an island `built` stays false, so a later Build can still lay the pads.
    if (!island) {
        talon::Log::Warning("mission pads: no island, no pads (" + IslandGenerator::SharedError() + ")");
        return;
    }
    Build(island->placements());
}

int PadsFromIsland::Build(const IslandPlacements& placements) {
    built = true;
    ManageMission* manager = GetComponent<ManageMission>();
    int laid = 0;
    for (const PadPlacement& p : placements.pads) {
        // The prefab's root is stored switched off, so the pad wakes with its own ID and places.
        talon::GameObject* pad = talon::Resources::Instantiate(padPrefab, p.pad.position, YawOf(p.pad),
                                                               "Pad" + std::to_string(p.id), transform());
        if (!pad) break;
        if (StartMission* start = pad->GetComponent<StartMission>()) {
            start->ID = p.id;
            start->Desc = p.area;
            // Mission 22 gets 240 divided by Config::SpeedAdjust; the other missions get 0.
            start->Speed_M = SpeedLimitOf(p.id);
        }
        // The points are placed after the pad itself, since they are its children and were carried
        // along when it was positioned.
        Place(ChildNamed(pad->transform(), "Respawn"), p.respawn);
        Place(ChildNamed(pad->transform(), "SpawnStart"), p.start);
        pad->SetActive(true);
        ++laid;
    }
    talon::GameObject* spawno = talon::GameObject::Create("spawno", transform());
    Place(spawno->transform(), placements.spawno);
    if (manager) manager->spawno = spawno->transform();
    for (const NamedPlacement& radar : placements.radars) {
        // Unlike the pads and "spawno", radars are created without this object as parent. One
        // whose name is not Radar1 to Radar3 stays in the scene but is not handed to the manager.
        talon::GameObject* go = talon::Resources::Instantiate(radarPrefab, radar.pose.position, YawOf(radar.pose), radar.name);
        if (!go || !manager) continue;
        if (radar.name == "Radar1") manager->Radar1 = go;
        else if (radar.name == "Radar2") manager->Radar2 = go;
        else if (radar.name == "Radar3") manager->Radar3 = go;
    }
    return laid;
}

TALON_REGISTER(PadsFromIsland, talon::TypeBuilder<PadsFromIsland>("PadsFromIsland")
                                   .field("padPrefab", &PadsFromIsland::padPrefab)
                                   .field("radarPrefab", &PadsFromIsland::radarPrefab));
