// Islands for the world tests: the real one from assets/world (generated once per test
// program) and a small made-up one whose features sit where a test can find them.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/world/IslandGenerator.h"
#include "engine/core/SourceTree.h"

namespace islandtest {

inline std::string RealDataPath() { return std::string(talon::SourceAssetsDir()) + "/world/island.json"; }

inline const Island& RealIsland() {
    static const std::shared_ptr<const Island> island = [] {
        IslandDescription d;
        std::string error;
        if (!IslandDescription::Load(RealDataPath(), d, error)) return std::shared_ptr<const Island>();
        return std::make_shared<const Island>(IslandGenerator::Generate(d));
    }();
    if (!island) throw std::runtime_error("assets/world/island.json does not load");
    return *island;
}

// 800 m square, sea around a square island; a hill in the north, a lake in the south-west,
// a river from the north-east down to the south coast, a level place in the north-west,
// an east-west road over the river and a north-south road over the hill, meeting at (0, 0).
inline nlohmann::json SmallIslandJson() {
    return nlohmann::json::parse(R"({
      "seed": 42,
      "terrain": {"samples": 257, "halfExtent": 400, "inlandDistance": 150, "beachWidth": 25},
      "coast": [[-320, -320], [320, -320], [320, 320], [-320, 320]],
      "hills": [{"name": "Hill", "at": [0, 170], "radius": 140, "height": 45}],
      "lakes": [{"name": "Pond", "at": [-170, -170], "radius": [55, 45], "depth": 4}],
      "rivers": [{"name": "Brook", "segment": 8, "smoothness": 0.5,
                  "points": [{"at": [210, 260], "halfWidth": 6}, {"at": [230, 0], "halfWidth": 8},
                             {"at": [240, -390], "halfWidth": 10}]}],
      "areas": [{"name": "Yard", "kind": "depot", "at": [-180, 170], "halfSize": [40, 30], "height": 20, "blend": 25,
                 "surface": "dirt", "missions": [1]}],
      "roads": [{"name": "Cross Road", "kind": "asphalt", "points": [[-260, 0], [0, 0], [290, 0]]},
                {"name": "Hill Road", "kind": "dirt", "points": [[0, -260], [0, 0], [0, 290]]}],
      "forests": [{"name": "Wood", "spacing": 8, "polygon": [[60, 60], [180, 60], [180, 200], [60, 200]]}],
      "props": [{"kind": "house", "at": [-60, 40], "yaw": 180}],
      "pads": [{"id": 1, "pad": [-100, 22, 90], "respawn": [-110, 0, 90], "start": [-60, 0, 90]}],
      "stars": [{"id": 1, "at": [-200, 100]}],
      "radars": [{"name": "Radar1", "pose": [50, 10, 90]}],
      "spawno": [-120, 0, 90],
      "border": {"wall": 390, "height": 80}
    })");
}

inline Island SmallIsland(const nlohmann::json& json = SmallIslandJson()) {
    IslandDescription d;
    std::string error;
    if (!IslandDescription::FromJson(json, d, error)) throw std::runtime_error(error);
    return IslandGenerator::Generate(d);
}

}  // namespace islandtest
