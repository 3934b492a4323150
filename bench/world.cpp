// The island's costs: generation as a whole and by stage, the map picture, and the queries
// the game asks every frame (height, surface, nearest road). Prints the stage table first,
// then the Google Benchmark runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "game/world/IslandBuild.h"
#include "game/world/IslandGenerator.h"
#include "game/world/MapPicture.h"

namespace {

IslandDescription LoadDescription() {
    IslandDescription d;
    std::string error;
    if (!IslandDescription::Load(std::string(KESTREL_ASSETS_DIR) + "/world/island.json", d, error))
        std::fprintf(stderr, "bench_world: %s\n", error.c_str());
    return d;
}

const Island& SharedIsland() {
    static const Island island = IslandGenerator::Generate(LoadDescription());
    return island;
}

void PrintStageTable() {
    const IslandDescription d = LoadDescription();
    islandgen::Build b(d);
    struct Stage {
        const char* name;
        std::function<void(islandgen::Build&)> run;
    } stages[] = {
        {"smooth fields", islandgen::PrepareFields}, {"coast (distance field)", islandgen::ShapeCoast},
        {"natural ground", islandgen::ShapeNaturalGround},
        {"levelled areas", islandgen::LevelAreas},          {"lakes", islandgen::CarveLakes},
        {"rivers", islandgen::CarveRivers},                 {"roads and bridges", islandgen::BuildRoads},
        {"pads and markers", islandgen::PlaceMarkers},      {"props", islandgen::PlaceProps},
        {"surface map", islandgen::ClassifySurface},        {"vegetation", islandgen::GrowVegetation},
        {"water volumes", islandgen::CollectWaterVolumes},
    };
    std::printf("%-26s %10s\n", "stage", "ms");
    double total = 0.0;
    for (const Stage& s : stages) {
        const auto t0 = std::chrono::steady_clock::now();
        s.run(b);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        std::printf("%-26s %10.1f\n", s.name, ms);
    }
    std::printf("%-26s %10.1f\n\n", "whole island", total);
}

void BM_GenerateIsland(benchmark::State& state) {
    const IslandDescription d = LoadDescription();
    for (auto _ : state) benchmark::DoNotOptimize(IslandGenerator::Generate(d));
}
BENCHMARK(BM_GenerateIsland)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MapPicture(benchmark::State& state) {
    const Island& island = SharedIsland();
    for (auto _ : state) benchmark::DoNotOptimize(RenderMapPicture(island, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MapPicture)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// Queries at points spread over the island, as vehicles, cameras and shadows ask them.
template <class F>
void Query(benchmark::State& state, F f) {
    const Island& island = SharedIsland();
    uint32_t s = 1;
    for (auto _ : state) {
        s = s * 1664525u + 1013904223u;
        const float x = static_cast<float>(s >> 8) / 16777216.0f * 2800.0f - 1400.0f;
        s = s * 1664525u + 1013904223u;
        const float z = static_cast<float>(s >> 8) / 16777216.0f * 2800.0f - 1400.0f;
        benchmark::DoNotOptimize(f(island, x, z));
    }
}

void BM_HeightAt(benchmark::State& state) { Query(state, [](const Island& i, float x, float z) { return i.HeightAt(x, z); }); }
BENCHMARK(BM_HeightAt);
void BM_SurfaceAt(benchmark::State& state) {
    Query(state, [](const Island& i, float x, float z) { return static_cast<int>(i.SurfaceAt(x, z)); });
}
BENCHMARK(BM_SurfaceAt);
void BM_NearestRoad(benchmark::State& state) {
    Query(state, [](const Island& i, float x, float z) { return i.roads().Nearest(x, z, 60.0f).distance; });
}
BENCHMARK(BM_NearestRoad);

}  // namespace

int main(int argc, char** argv) {
    PrintStageTable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
