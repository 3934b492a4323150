// Lays the mission pads of the island below "Missions" before the mission manager looks for
// them: one pad prefab per placement of the generated island, with its respawn and start
// points, plus the fallback respawn point and the three speed cameras.
#pragma once

#include <string>

#include "engine/core/Component.h"

struct IslandPlacements;

class PadsFromIsland : public talon::Component {
public:
    std::string padPrefab = "missions/Pad";
    std::string radarPrefab = "missions/Radar";

    // Builds from the given placements (tests); returns how many pads were laid.
    int Build(const IslandPlacements& placements);

protected:
    void Awake() override;

private:
    bool built = false;
};
