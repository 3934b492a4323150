// The island's costs: generation as a whole and by stage, the map picture, and the queries
// the game asks every frame (height, surface, nearest road). Prints the stage table first,
// then the Google Benchmark runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/world/IslandBuild.h"
#include "game/world/IslandWorld.h"
#include "game/world/IslandGenerator.h"
#include "game/world/MapPicture.h"
#include "engine/core/SourceTree.h"

namespace {

// Measures the island at three levels: each generation stage, placing a finished island in a
// scene, and repeated benchmarks of generation, the map picture and point queries. The two tables
// are timed by hand and printed before the benchmark library reads its arguments, so they appear
// whichever benchmarks are selected. The picture and query benchmarks share one island, generated
// on first use, while the tables and the generation benchmark build their own from the same
// description.
IslandDescription LoadDescription() {
    IslandDescription d;
    std::string error;
    // A failed load is only reported: the description is returned as Load left it and the run goes
    // on.
    if (!IslandDescription::Load(std::string(talon::SourceAssetsDir()) + "/world/island.json", d, error))
        std::fprintf(stderr, "bench_world: %s\n", error.c_str());
    return d;
}

const Island& SharedIsland() {
    // Generated once, on the first call. Callers fetch it before their timed loop, so that cost
    // stays out of their figures.
    static const Island island = IslandGenerator::Generate(LoadDescription());
    return island;
}

void PrintStageTable() {
    const IslandDescription d = LoadDescription();
    // One Build passes through all the stages in table order, so each row is the cost of a stage
    // working on what the rows above it left. Moving a row changes the input of those after it.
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
        // The total is the sum of the stage times, so constructing the Build and printing the rows
        // are not in it.
        total += ms;
        std::printf("%-26s %10.1f\n", s.name, ms);
    }
    std::printf("%-26s %10.1f\n", "whole island", total);
}

long ResidentKilobytes() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        long pages = 0, resident = 0;
        // The second field of statm is the resident size in pages; times 4 gives kilobytes for 4
        // KB pages, so 25600 pages are 102400 KB. If the file can't be opened or read, the result
        // stays 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2) kb = resident * 4;
        std::fclose(f);
    }
    return kb;
}

// Putting the island into a scene: what the driving scene pays on top of generation.
void PrintSceneBuild() {
    // One immutable island serves all three cases, so its generation falls outside their times and
    // memory figures.
    const auto island = std::make_shared<const Island>(IslandGenerator::Generate(LoadDescription()));
    struct Case {
        const char* name;
        bool render, physics;
    } cases[] = {{"scene: physics only", false, true}, {"scene: render only", true, false}, {"scene: both", true, true}};
    for (const Case& c : cases) {
        // Clears the previous case's scene before the memory baseline is read, so its objects are
        // not counted as part of this case's start.
        talon::Engine::Get().Reset();
        const long before = ResidentKilobytes();
        const auto t0 = std::chrono::steady_clock::now();
        IslandWorld::Create("Island", island, c.render, c.physics);
        const auto t1 = std::chrono::steady_clock::now();
        talon::Engine::Get().Frame(talon::Time::fixedDeltaTime);  // one physics step: the bodies are built
        const auto t2 = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(t2 - t0).count();
        // The main figure covers both bracketed parts. Memory is read again after the first frame,
        // so what that frame allocates counts too; the division drops fractions, and 1536 KB of
        // growth prints as 1 MB.
        std::printf("%-26s %10.1f   (objects %.0f, first frame %.0f) +%ld MB resident\n", c.name, ms,
                    std::chrono::duration<double, std::milli>(t1 - t0).count(), std::chrono::duration<double, std::milli>(t2 - t1).count(),
                    (ResidentKilobytes() - before) / 1024);
    }
    // The loop only clears the scene before a case, so the last one is removed here, ahead of the
    // benchmarks.
    talon::Engine::Get().Reset();
    std::printf("\n");
}

void BM_GenerateIsland(benchmark::State& state) {
    const IslandDescription d = LoadDescription();
    for (auto _ : state) benchmark::DoNotOptimize(IslandGenerator::Generate(d));
}
// A fixed count of 3 replaces the library's own choice of iterations, which keeps this slow
// benchmark short.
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
    // The same start value each time gives every query benchmark the same sequence of points.
    uint32_t s = 1;
    for (auto _ : state) {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits, which a float holds exactly, become a fraction from 0 to just under 1
        // and then a coordinate from -1400 to just under 1400. The first step from s = 1 gives
        // 1015568748, a fraction of about 0.236 and x of about -737.9.
        const float x = static_cast<float>(s >> 8) / 16777216.0f * 2800.0f - 1400.0f;
        // A second step gives z its own value; without it z would equal x and all points would lie
        // on the diagonal. Both steps are inside the timed loop, so each query's figure includes
        // them.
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
    PrintSceneBuild();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
