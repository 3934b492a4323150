/*
 * Makes a star collectable once per ID. Start reads the stored flag and hides a star already
 * taken; a touch by the player's layer reports to StarsMain, stores the flag and hides the star.
 */
#include "game/missions/StarsOne.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/StoredKeys.h"
#include "game/missions/StarsMain.h"

void StarsOne::Start() {
    if (talon::GameObject* main = talon::GameObject::Find("MainStars")) myStars = main->GetComponent<StarsMain>();
    // The ID must be set before Start runs, as it selects the stored flag; a missing entry reads
    // as 0, meaning not taken.
    Available = talon::PlayerPrefs::GetInt(StoredKeys::BonusStar(ID), 0) == 0;
    if (!Available) gameObject()->SetActive(false);
}

void StarsOne::OnTriggerEnter(talon::Collider& other) {
    if (!Available || other.gameObject()->layer() != playerLayer) return;
    // Taken first, so that a second collider of the truck in the same step finds it gone.
    Available = false;
    // Without a StarsMain nothing is rewarded, yet the star is still marked as taken.
    if (StarsMain* stars = myStars.get()) stars->GetOneMore(transform()->position());
    talon::PlayerPrefs::SetInt(StoredKeys::BonusStar(ID), 1);
    talon::PlayerPrefs::Save();
    gameObject()->SetActive(false);
}

TALON_REGISTER(StarsOne, talon::TypeBuilder<StarsOne>("StarsOne")
                             .field("ID", &StarsOne::ID)
                             .field("Available", &StarsOne::Available)
                             .field("myStars", &StarsOne::myStars));
