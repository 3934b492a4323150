// course_ground: what the course generator needs to know of the island. Reads
// {"points": [[x, z], ...]} on standard input and writes, as JSON, the ground height and
// water flag at each point, the mission pads with their start points, the props (so a
// course can keep clear of them), the bridges and speed cameras, and, for {"roads": [name, ...]},
// those roads' centre lines (closed or not, and which samples lie on a bridge).
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "game/world/IslandGenerator.h"

namespace {

nlohmann::json PlacementJson(const Placement& p) { return {p.position.x, p.position.y, p.position.z, p.yaw}; }

}  // namespace

int main() {
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const nlohmann::json request = nlohmann::json::parse(input.empty() ? "{}" : input, nullptr, false);
    if (request.is_discarded()) {
        std::fprintf(stderr, "course_ground: the input is not JSON\n");
        return 2;
    }
    auto island = IslandGenerator::Shared();
    if (!island) {
        std::fprintf(stderr, "course_ground: %s\n", IslandGenerator::SharedError().c_str());
        return 1;
    }
    nlohmann::json out;
    out["heights"] = nlohmann::json::array();
    out["water"] = nlohmann::json::array();
    for (const auto& p : request.value("points", nlohmann::json::array())) {
        const float x = p.at(0).get<float>(), z = p.at(1).get<float>();
        out["heights"].push_back(island->HeightAt(x, z));
        out["water"].push_back(island->IsWater(x, z));
    }
    for (const PadPlacement& pad : island->placements().pads)
        out["pads"].push_back({{"id", pad.id}, {"pad", PlacementJson(pad.pad)}, {"respawn", PlacementJson(pad.respawn)},
                               {"start", PlacementJson(pad.start)}});
    for (const PropPlacement& prop : island->props())
        out["props"].push_back({{"kind", prop.kind}, {"at", {prop.position.x, prop.position.y, prop.position.z}},
                                {"yaw", prop.yaw}, {"size", {prop.size.x, prop.size.y, prop.size.z}}});
    for (const auto& name : request.value("roads", nlohmann::json::array())) {
        const RoadPath* road = name.is_string() ? island->roads().Find(name.get<std::string>()) : nullptr;
        if (!road) continue;
        nlohmann::json centre = nlohmann::json::array();
        for (const talon::Vector3& c : road->centre) centre.push_back({c.x, c.y, c.z});
        out["roads"][road->name] = {{"width", road->width}, {"closed", road->closed}, {"centre", centre}, {"onBridge", road->onBridge}};
    }
    for (const Bridge& bridge : island->roads().bridges())
        out["bridges"].push_back({{"road", bridge.road}, {"from", {bridge.from.x, bridge.from.y, bridge.from.z}},
                                  {"to", {bridge.to.x, bridge.to.y, bridge.to.z}}, {"width", bridge.width}});
    for (const NamedPlacement& radar : island->placements().radars)
        out["radars"].push_back({{"name", radar.name}, {"at", PlacementJson(radar.pose)}});
    std::printf("%s\n", out.dump().c_str());
    return 0;
}
