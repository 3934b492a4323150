/*
 * Runs the generation stages over one working Build, moves the results into an Island, and keeps a
 * single shared island for the run. Prefetch and Shared meet in one static state that has no lock,
 * so they belong on the same thread; the worker touches only its own description. Whichever of the
 * two comes first reads the data, and that outcome, good or bad, stands until the program ends.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
#include "game/world/IslandGenerator.h"

#include <future>

#include "engine/core/Log.h"
#include "game/world/IslandBuild.h"

Island IslandGenerator::Generate(const IslandDescription& description) {
    islandgen::Build b(description);
    // Each stage reads what the ones before it made; the order is part of the island.
    islandgen::PrepareFields(b);
    islandgen::ShapeCoast(b);
    islandgen::ShapeNaturalGround(b);
    islandgen::LevelAreas(b);
    islandgen::CarveLakes(b);
    islandgen::CarveRivers(b);
    islandgen::BuildRoads(b);
    islandgen::PlaceMarkers(b);
    islandgen::PlaceProps(b);
    islandgen::ClassifySurface(b);
    islandgen::GrowVegetation(b);
    islandgen::CollectWaterVolumes(b);

    // The stages' results are moved out of b from here on, so nothing below may read a field of b
    // that has already been handed over.
    Island island;
    island.terrain_ = std::move(b.height);
    island.seaLevel_ = description.terrain.seaLevel;
    // terrain_ and seaLevel_ must be filled before this, since the grid's side and sea level are
    // taken from them. With no water levels, waterLevel_ stays as constructed.
    if (!b.waterLevel.empty())
        island.waterLevel_ = talon::BlockGrid::FromDense(b.waterLevel, island.terrain_.samples(), island.terrain_.samples(),
                                                         island.seaLevel_);
    island.surface_ = std::move(b.surface);
    island.ground_ = std::move(b.ground);
    island.roads_ = std::move(b.roads);
    island.lakes_ = std::move(b.lakes);
    island.rivers_ = std::move(b.rivers);
    island.waterVolumes_ = std::move(b.waterVolumes);
    island.areas_ = std::move(b.areas);
    island.trees_ = std::move(b.trees);
    island.bushes_ = std::move(b.bushes);
    island.grass_ = std::move(b.grass);
    island.props_ = std::move(b.props);
    island.placements_ = std::move(b.placements);
    island.coastline_ = std::move(b.coastline);
    // Grown item by item, the big lists hold up to twice what they use for the whole run.
    island.trees_.shrink_to_fit();
    island.bushes_.shrink_to_fit();
    island.grass_.shrink_to_fit();
    island.props_.shrink_to_fit();
    return island;
}

namespace {

struct SharedState {
    std::shared_ptr<const Island> island;
    std::future<std::shared_ptr<const Island>> generating;  // Prefetch's
    std::string error;
    // Set before the read, so a failed load is not tried again and its error stays available.
    bool tried = false;
};

// Read on the caller's thread (it logs); false, with the reason kept, when it cannot be read.
bool LoadDescription(SharedState& s, IslandDescription& description) {
    s.tried = true;
    if (IslandDescription::Load(IslandDescription::DefaultPath(), description, s.error)) return true;
    talon::Log::Error("world: " + s.error);
    return false;
}

SharedState& State() {
    static SharedState state;
    return state;
}

}  // namespace

void IslandGenerator::Prefetch() {
    SharedState& s = State();
    if (s.tried) return;
    IslandDescription description;
    if (!LoadDescription(s, description)) return;
    // The description moves into the task because the local one dies when Prefetch returns. The
    // async policy forces a thread of its own; a deferred task would do the work only inside
    // Shared().
    s.generating = std::async(std::launch::async, [d = std::move(description)] {
        return std::make_shared<const Island>(Generate(d));
    });
}

std::shared_ptr<const Island> IslandGenerator::Shared() {
    SharedState& s = State();
    // get() waits for the worker and leaves the future invalid, so this happens once; later calls
    // return the stored island.
    if (s.generating.valid()) s.island = s.generating.get();
    if (s.tried) return s.island;
    IslandDescription description;
    if (LoadDescription(s, description)) s.island = std::make_shared<const Island>(Generate(description));
    return s.island;
}

const std::string& IslandGenerator::SharedError() { return State().error; }
