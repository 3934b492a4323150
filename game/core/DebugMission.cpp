/*
 * Draws a row of buttons that picks a mission pad by number, moves the player to that pad's
 * respawn spot, or clears the stored preferences. Start must run first, as it finds the player and
 * collects the pads that Go looks up. OnGUI then turns clicks into calls to the other methods,
 * which share the selected number.
 */
#include "game/core/DebugMission.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "game/core/Config.h"
#include "game/missions/StartMission.h"

using talon::GameObject;
using talon::GUI;
using talon::Rect;

void DebugMission::Start() {
    if (GameObject* player = GameObject::Find("Player")) myPlayer = player->transform();
    nbmission = 1;
    allLevelPositions.clear();
    if (GameObject* missions = GameObject::Find("Missions"))
        for (StartMission* pad : missions->GetComponentsInChildren<StartMission>(true)) allLevelPositions.emplace_back(pad);
}

void DebugMission::Previous() { nbmission = std::max(1, nbmission - 1); }

// The inner max keeps the number at 1 when there are no pads. With 3 pads, 3 stays 3, and a stale
// 5 drops back to 3.
void DebugMission::Next() { nbmission = std::min(std::max(1, padCount()), nbmission + 1); }

void DebugMission::Go() {
    // A selection outside the pads (none found, or the list shrank) goes nowhere.
    if (nbmission < 1 || nbmission > padCount() || !myPlayer) return;
    // The selection counts from 1, so pad 1 is element 0.
    StartMission* pad = allLevelPositions[nbmission - 1].get();
    talon::Transform* spot = pad ? pad->ReSpawn.get() : nullptr;
    if (!spot) return;
    // A physics body is moved through the body itself, and both velocities are zeroed so that the
    // player doesn't arrive with its old speed and spin.
    if (auto* body = myPlayer->gameObject()->GetComponent<talon::Rigidbody>()) {
        body->setPosition(spot->position());
        body->setRotation(spot->rotation());
        body->setVelocity(talon::Vector3(0.0f));
        body->setAngularVelocity(talon::Vector3(0.0f));
    } else {
        myPlayer->setPosition(spot->position());
        myPlayer->setRotation(spot->rotation());
    }
    // Far from where it was: let the distance switches refresh at once.
    Config::refreshObjectQualityTime = 999.0f;
}

// Only the store is emptied; the values already loaded into Config stay as they are.
void DebugMission::ResetStore() { talon::PlayerPrefs::DeleteAll(); }

void DebugMission::OnGUI() {
    GUI::depth = 2;
    GUI::skin = Config::guiskin;
    const float w = static_cast<float>(talon::Screen::width);
    // Sizes follow the screen width: at 1000 pixels a button is 50 by 15, and the row runs from
    // 500 to 760.
    const float b = 0.05f * w, h = 0.3f * b, x = w / 2.0f;
    if (GUI::Button(Rect(x, 0.0f, b, h), "--")) Previous();
    if (GUI::Button(Rect(x + 1.1f * b, 0.0f, b, h), "++")) Next();
    // Drawn after both step buttons, so a click shows its new number in the same pass.
    GUI::Label(Rect(x + 2.2f * b, 0.0f, b, h), std::to_string(nbmission), "GameLabelMission");
    if (GUI::Button(Rect(x + 3.0f * b, 0.0f, b, h), "GO")) Go();
    if (GUI::Button(Rect(x + 4.2f * b, 0.0f, b, h), "Reset")) ResetStore();
}

TALON_REGISTER(DebugMission, talon::TypeBuilder<DebugMission>("DebugMission")
                                 .field("myPlayer", &DebugMission::myPlayer)
                                 .field("nbmission", &DebugMission::nbmission)
                                 .method("Previous", &DebugMission::Previous)
                                 .method("Next", &DebugMission::Next)
                                 .method("Go", &DebugMission::Go)
                                 .method("ResetStore", &DebugMission::ResetStore));
