/*
 * Creates one star object per star placement of the shared island and gives it its ID before
 * switching it on. Awake does this once through Build, which can also be called directly with
 * other placements. StarsMain collects its stars a single time in its own Awake, so the stars must
 * be laid before that.
 */
#include "game/missions/StarsFromIsland.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "game/missions/StarsOne.h"
#include "game/world/IslandGenerator.h"

void StarsFromIsland::Awake() {
    if (built) return;
    std::shared_ptr<const Island> island = IslandGenerator::Shared();
    // `built` stays false here, so Build can still be used later.
    if (!island) {
        talon::Log::Warning("bonus stars: no island, no stars (" + IslandGenerator::SharedError() + ")");
        return;
    }
    Build(island->placements());
}

int StarsFromIsland::Build(const IslandPlacements& placements) {
    built = true;
    int laid = 0;
    for (const StarPlacement& s : placements.stars) {
        // Stored switched off, so the star's first frame already knows its ID.
        talon::GameObject* star = talon::Resources::Instantiate(starPrefab, s.position, talon::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                                "Star" + std::to_string(s.id), transform());
        // The same prefab serves each star, so the first failure ends the loop and the count
        // covers only the stars laid.
        if (!star) break;
        if (StarsOne* one = star->GetComponent<StarsOne>()) one->ID = s.id;
        star->SetActive(true);
        ++laid;
    }
    return laid;
}

TALON_REGISTER(StarsFromIsland,
               talon::TypeBuilder<StarsFromIsland>("StarsFromIsland").field("starPrefab", &StarsFromIsland::starPrefab));
