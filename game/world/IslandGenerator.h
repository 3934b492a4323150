// Builds the island from its authored description, deterministically: the same data gives
// a bit-identical island on every machine (integer-hash noise, no library randomness, no
// unordered containers, no library transcendental functions).
#pragma once

#include <memory>
#include <string>

#include "game/world/Island.h"
#include "game/world/IslandDescription.h"

class IslandGenerator {
public:
    static Island Generate(const IslandDescription& description);

    // The island of assets/world/island.json, generated on first use and kept for the run
    // (scenes, the map and tests share it). nullptr, with the reason logged, when the data
    // cannot be read.
    static std::shared_ptr<const Island> Shared();
    // Starts generating that island on a worker thread (the program's start-up, while the
    // window opens and the scene loads); Shared() then waits for it. The island is the same.
    static void Prefetch();
    // The last load problem of Shared(), empty when it succeeded.
    static const std::string& SharedError();
};
