/*
 * Copies the driving values from Config, the player's transform and the instrument panel into the
 * preferences each time the component is enabled or SaveDrivingTotals is called. Both references
 * are looked up on demand, and a value whose source is not found is left as stored.
 */
#include "game/missions/UIActive.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/Utils.h"
#include "game/vehicle/ToolBoard.h"

using talon::PlayerPrefs;

void UIActive::Awake() {
    if (!myPlayer)
        if (talon::GameObject* player = talon::GameObject::Find("Player")) myPlayer = player->transform();
}

void UIActive::OnEnable() { SaveDrivingTotals(); }

void UIActive::SaveDrivingTotals() {
    // Awake serves as the lookup here, for a call that comes before it has run or after it found
    // no player.
    if (!myPlayer) Awake();
    if (!myTool)
        if (talon::Scene* scene = gameObject()->scene()) myTool = scene->FindObjectOfType<ToolBoard>(true);
    if (Config::DEBUG)
        Utils::Log("UIActive : save km " + talon::FormatShortest(Config::DistanceKM) + ", max speed " +
                   talon::FormatShortest(Config::MaxSpeed) + ", last position and fuel");
    PlayerPrefs::SetFloat(StoredKeys::DistanceKm, Config::DistanceKM);
    PlayerPrefs::SetFloat(StoredKeys::MaxSpeed, Config::MaxSpeed);
    // Without the truck there is no position to keep: the stored one stays rather than
    // sending the next drive to the origin.
    if (myPlayer) {
        const talon::Vector3 p = myPlayer->position();
        PlayerPrefs::SetFloat(StoredKeys::LastPosX, p.x);
        PlayerPrefs::SetFloat(StoredKeys::LastPosY, p.y);
        PlayerPrefs::SetFloat(StoredKeys::LastPosZ, p.z);
    }
    // The totals and position are written out before the fuel is handled; the second Save covers
    // the fuel level.
    PlayerPrefs::Save();
    // Likewise the fuel: without the panel the stored level is the truth.
    if (myTool) PlayerPrefs::SetFloat(StoredKeys::Fuel, myTool->FillFuelCL);
    PlayerPrefs::Save();
}

TALON_REGISTER(UIActive, talon::TypeBuilder<UIActive>("UIActive")
                             .field("myPlayer", &UIActive::myPlayer)
                             .field("myTool", &UIActive::myTool)
                             .method("SaveDrivingTotals", &UIActive::SaveDrivingTotals));
