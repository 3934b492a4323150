// Frame time and draw calls of a 1280x720 view over a 3000 x 3000 terrain with 10,000 trees,
// rendered offscreen (Mesa llvmpipe without a GPU), for each quality level's distances and a
// few viewpoints. Prints a table; no Google Benchmark fixtures, since a frame is the unit.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Terrain.h"
#include "engine/render/Water.h"
#include "engine/core/SourceTree.h"

using namespace talon;

namespace {

// Draws one hand-built scene, a lit rolling terrain with trees, grass and a sheet of water, from
// every viewpoint at every quality level. The scene is made once; between cases only the terrain's
// distances and detail, the far plane and the camera's pose change, so rows can be compared. Each
// case runs frames through the engine, drops the first few and prints medians of the rest. The
// offscreen context is checked first, then the backend is installed, then the scene is created.
struct Quality {
    const char* name;
    float pixelError, treeDistance, billboard, crossFade, grass, farClip;
};
// The three quality levels' terrain and camera values.
const Quality kQualities[] = {
    {"low", 200, 400, 20, 10, 0, 700},
    {"normal", 150, 1200, 30, 15, 0, 800},
    {"high", 100, 2000, 40, 20, 150, 1500},
};

struct View {
    const char* name;
    Vector3 position, target;
};
const View kViews[] = {
    {"road level", {-587, 14, -1300}, {0, 5, 0}},
    {"over the forest", {0, 90, -600}, {0, 0, 300}},
    {"island centre", {0, 40, 0}, {600, 0, 600}},
};

// Takes its own copy, so sorting leaves the caller's samples in order. An even count gives the
// upper of the two middle values: 20 samples return the 11th smallest. The list must not be empty.
double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 3, so the medians always have samples.
    int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
    if (!OffscreenContext::Shared()) {
        std::fprintf(stderr, "bench_render: no offscreen GL context\n");
        return 1;
    }
    Resources::SetAssetsRoot(talon::SourceAssetsDir());
    auto backend = CreateGlBackend();
    if (!backend) return 1;
    // The system takes ownership of the backend; the pointer returned here is used later to finish
    // frames and read their statistics.
    RenderSystem* system = RenderSystem::Install(std::move(backend));
    system->SetTargetSize(1280, 720);

    GameObject* sun = GameObject::Create("Directional light");
    sun->transform()->setEulerAngles({45, 30, 0});
    sun->AddComponent<Light>();
    auto data = TerrainData::MakeRolling(513, Vector3(3000, 80, 3000), 11, 80);
    data->ScatterTrees(10000, 4, 2.0f);
    data->FillGrass(256, 0.8f);
    auto* terrain = GameObject::Create("Terrain")->AddComponent<Terrain>();
    terrain->transform()->setPosition({-1500, 0, -1500});
    terrain->setTerrainData(data);
    GameObject* sea = GameObject::Create("Sea");
    sea->transform()->setPosition({0, 1.5f, 0});
    sea->AddComponent<WaterSurface>()->size = {3000, 3000};
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->setTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();

    std::printf("%-16s %-7s %9s %7s %7s %6s %10s %9s\n", "view", "quality", "frame ms", "fps", "cpu ms", "draws", "triangles",
                "instances");
    for (const View& view : kViews)
        for (const Quality& q : kQualities) {
            terrain->heightmapPixelError = q.pixelError;
            terrain->treeDistance = q.treeDistance;
            terrain->treeBillboardDistance = q.billboard;
            terrain->treeCrossFadeLength = q.crossFade;
            terrain->detailObjectDistance = q.grass;
            // The low and normal levels have grass distance 0, so their density drops to 0 as
            // well; only high draws at full density.
            terrain->detailObjectDensity = q.grass > 0 ? 1.0f : 0.0f;
            camera->farClipPlane = q.farClip;
            camObject->transform()->setPosition(view.position);
            camObject->transform()->LookAt(view.target);
            std::vector<double> times, cpuTimes;
            // The three extra frames make up for those skipped below: 20 requested means 23 drawn
            // and 20 measured.
            for (int i = 0; i < frames + 3; ++i) {
                auto start = std::chrono::steady_clock::now();
                Engine::Get().Frame(1.0f / 60.0f);
                // This stamp splits the frame: up to here is the "cpu ms" column, while "frame ms"
                // also includes the wait in Finish.
                auto submitted = std::chrono::steady_clock::now();
                system->backend().Finish();
                auto done = std::chrono::steady_clock::now();
                if (i < 3) continue;  // the first frames build chunks and upload them
                times.push_back(std::chrono::duration<double, std::milli>(done - start).count());
                cpuTimes.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
            }
            // Counts come from the last frame alone, unlike the times, which are medians over the
            // measured frames.
            const FrameStats& s = system->lastFrameStats();
            double ms = medianMs(times);
            // The fps figure is derived from the median, so 20 ms prints as 50.
            std::printf("%-16s %-7s %9.2f %7.1f %7.2f %6d %10d %9d\n", view.name, q.name, ms, 1000.0 / ms, medianMs(cpuTimes),
                        s.drawCalls, s.triangles, s.instances);
            std::fflush(stdout);
        }
    Engine::Get().Reset();
    return 0;
}
