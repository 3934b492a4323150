// The island is a pure function of its data: same data, same bits, on every machine and
// every run; other data, another island.
#include <gtest/gtest.h>

#include <cstdio>

#include "IslandFixtures.h"

namespace {

std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Pinned once the island data settled. A change here means the generated island changed:
// intended after editing assets/world or the generator (then update these), a fault if not.
constexpr uint64_t kHeightfieldHash = 0x79cc20680a91c01dull;
constexpr uint64_t kPlacementsHash = 0xdcf9cee1efed3482ull;

TEST(IslandHash, SameDataGivesTheSameIslandBitForBit) {
    IslandDescription d;
    std::string error;
    ASSERT_TRUE(IslandDescription::Load(islandtest::RealDataPath(), d, error)) << error;
    const Island first = IslandGenerator::Generate(d);
    const Island second = IslandGenerator::Generate(d);
    EXPECT_EQ(first.HeightfieldHash(), second.HeightfieldHash());
    EXPECT_EQ(first.PlacementsHash(), second.PlacementsHash());
    EXPECT_EQ(Hex(first.HeightfieldHash()), Hex(kHeightfieldHash)) << "heightfield of assets/world/island.json";
    EXPECT_EQ(Hex(first.PlacementsHash()), Hex(kPlacementsHash)) << "placements of assets/world/island.json";
}

// The program starts the shared island on a worker thread while its window opens.
TEST(IslandHash, TheSharedIslandMadeOnAWorkerThreadIsTheSameIsland) {
    IslandGenerator::Prefetch();
    const std::shared_ptr<const Island> shared = IslandGenerator::Shared();
    ASSERT_NE(shared, nullptr) << IslandGenerator::SharedError();
    EXPECT_EQ(Hex(shared->HeightfieldHash()), Hex(kHeightfieldHash));
    EXPECT_EQ(Hex(shared->PlacementsHash()), Hex(kPlacementsHash));
    IslandGenerator::Prefetch();  // once made, it stays the one shared
    EXPECT_EQ(IslandGenerator::Shared(), shared);
}

TEST(IslandHash, OtherDataGivesAnotherIsland) {
    const Island base = islandtest::SmallIsland();
    struct Case {
        const char* change;
        const char* pointer;
        nlohmann::json value;
        bool groundChanges;
    } cases[] = {
        {"seed", "/seed", 43, true},
        {"hill height", "/hills/0/height", 46, true},
        {"star position", "/stars/0/at", nlohmann::json::array({-205, 100}), false},
    };
    for (const Case& c : cases) {
        nlohmann::json json = islandtest::SmallIslandJson();
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const Island other = islandtest::SmallIsland(json);
        EXPECT_NE(other.PlacementsHash(), base.PlacementsHash()) << c.change;
        EXPECT_EQ(other.HeightfieldHash() != base.HeightfieldHash(), c.groundChanges) << c.change;
    }
}

}  // namespace
