// Hangs the island's bonus stars below "MainStars" before the star counter looks for them:
// one star prefab per placement, each with the ID the store remembers it by.
#pragma once

#include <string>

#include "engine/core/Component.h"

struct IslandPlacements;

class StarsFromIsland : public talon::Component {
public:
    std::string starPrefab = "missions/BonusStar";

    int Build(const IslandPlacements& placements);

protected:
    void Awake() override;

private:
    bool built = false;
};
