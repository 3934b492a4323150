// bench_world_quality [FRAMES]
// The island at each quality level: frame time and draw calls of a 1280x720 offscreen view
// (Mesa llvmpipe without a GPU) from three viewpoints with the driving scene's sky, quality
// manager, distance switching and cull distances; then world generation, the driving scene's
// load to its first frame (headless and drawn) and resident memory, as one table.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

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
#include "engine/render/RenderSystem.h"
#include "game/core/Config.h"
#include "game/world/IslandGenerator.h"
#include "game/world/IslandWorld.h"
#include "game/world/LimitRenderDistance.h"
#include "game/world/ManageObject.h"
#include "game/world/ManageQuality.h"
#include "game/world/RealSky.h"
#include "engine/core/SourceTree.h"

// RunGame hands this to posix_spawn, which takes the child's environment explicitly, so the child
// sees the same variables as the benchmark.
extern char** environ;

using namespace talon;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Takes a copy, so sorting leaves the caller's samples alone. With an even count it returns the
// upper of the two middle values: 120 samples give index 60. No samples give 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The first two fields of statm are the total and the resident size in pages; the first is read
// only to reach the second. A page is counted as 4 KB, so 51200 pages give 204800 KB, or 200 MB. A
// failed open or parse gives 0.
long ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4 / 1024;
}

struct Level {
    const char* name;
    int quality;
};
const Level kLevels[] = {{"low", -1}, {"normal", 0}, {"high", 1}};

struct View {
    const char* name;
    Vector3 eye, target;  // target height above its ground
    float eyeHeight;
};
// The zero eye heights are placeholders: PrintQualityTable replaces them with the ground height at
// that point plus eyeHeight.
const View kViews[] = {
    {"depot start", {-587, 0, -1344}, {-560, 3, -1150}, 4.0f},
    {"village street", {140, 0, -560}, {0, 3, -700}, 6.0f},
    {"mountain view", {250, 0, 150}, {750, 120, 750}, 60.0f},
};

// Plain pointers into the running engine, filled by BuildWorld; main must be finished with them
// before it resets the engine.
struct BenchWorld {
    RenderSystem* system = nullptr;
    IslandWorld* world = nullptr;
    ManageQuality* quality = nullptr;
    GameObject* eye = nullptr;
    GameObject* player = nullptr;
};

// The driving scene's world side, without the truck's game logic.
bool BuildWorld(BenchWorld& s) {
    // The backend comes first, so a failure here returns before any object has been created.
    auto backend = CreateGlBackend();
    if (!backend) return false;
    s.system = RenderSystem::Install(std::move(backend));
    s.system->SetTargetSize(1280, 720);
    GameObject* sun = GameObject::Create("Directional light");
    sun->transform()->setEulerAngles({50, 40, 0});
    sun->AddComponent<Light>();
    s.world = GameObject::Create("Island")->AddComponent<IslandWorld>();
    // PrintQualityTable dereferences island() without a check, so a world without one has to be
    // refused here.
    if (!s.world->island()) return false;
    s.player = GameObject::Create("Player");
    s.eye = GameObject::Create("Main Camera");
    s.eye->setTag("MainCamera");
    auto* camera = s.eye->AddComponent<Camera>();
    auto* limit = s.eye->AddComponent<LimitRenderDistance>();
    limit->SelfCamera = camera;
    limit->renderDist = {350};
    limit->midleCull = 500;
    limit->RenderLimitData = {{"Props", 350}, {"Detail", 500}};
    GameObject* holder = GameObject::Create("Sky holder");
    // The sky is instantiated under an inactive parent so that the camera is already in RealSky's
    // list when SetActive(true) below activates the hierarchy.
    holder->SetActive(false);
    if (GameObject* sky = Resources::Instantiate("world/SkyBox", holder->transform()))
        sky->GetComponent<RealSky>()->cameras.emplace_back(camera);
    holder->SetActive(true);
    GameObject* manager = GameObject::Create("Quality");
    s.quality = manager->AddComponent<ManageQuality>();
    manager->AddComponent<ManageObject>();
    // One frame runs before anything is measured, so the memory figure in main is read from a
    // world that has already been updated once.
    Engine::Get().Frame(1.0f / 60.0f);
    return true;
}

// For each view and level this sets the quality, places the camera and the player, runs the frames
// and prints one row. Times are medians over the kept frames, while the draw, triangle and object
// counts are those of the last frame.
void PrintQualityTable(BenchWorld& s, int frames) {
    std::printf("%-15s %-7s %9s %7s %7s %6s %10s %9s\n", "view", "quality", "frame ms", "fps", "cpu ms", "draws", "triangles",
                "objects");
    const Island& island = *s.world->island();
    for (const View& v : kViews) {
        // Heights are relative to the terrain: with eyeHeight 4 and ground at 10 the eye sits at
        // 14. The views therefore stay above ground when the island's heights change.
        const Vector3 eye(v.eye.x, island.HeightAt(v.eye.x, v.eye.z) + v.eyeHeight, v.eye.z);
        const Vector3 target(v.target.x, island.HeightAt(v.target.x, v.target.z) + v.target.y, v.target.z);
        for (const Level& level : kLevels) {
            s.quality->SetQuality(ManageQuality::LevelFactor(level.quality));
            s.eye->transform()->setPosition(eye);
            s.eye->transform()->LookAt(target);
            s.player->transform()->setPosition(eye);
            Config::refreshObjectQualityTime = s.quality->refreshObjectQualityHZ;  // a tick now: distance switching
            std::vector<double> total, cpu;
            // Four extra frames are run and dropped: with 15 requested, 19 run and i = 4 to 18
            // give the 15 samples.
            for (int i = 0; i < frames + 4; ++i) {
                const auto t0 = Clock::now();
                Engine::Get().Frame(1.0f / 60.0f);
                const auto t1 = Clock::now();
                // Finish lies between t1 and t2, so the total includes waiting for the backend,
                // while the cpu figure covers only the Frame call.
                s.system->backend().Finish();
                const auto t2 = Clock::now();
                if (i < 4) continue;  // chunks, grass and uploads settle over the first frames
                total.push_back(Ms(t0, t2));
                cpu.push_back(Ms(t0, t1));
            }
            const FrameStats& st = s.system->lastFrameStats();
            const double ms = Median(total);
            const auto* objects = GameObject::Find("Quality")->GetComponent<ManageObject>();
            // The fps column is derived from the median frame time rather than averaged: 20 ms
            // gives 50.0.
            std::printf("%-15s %-7s %9.2f %7.1f %7.2f %6d %10d %4d/%-4d\n", v.name, level.name, ms, 1000.0 / ms, Median(cpu),
                        st.drawCalls, st.triangles, objects->objectActive, objects->objectTotal);
            // Rows can take long to measure; flushing shows each one at once, even when the output
            // is piped.
            std::fflush(stdout);
        }
    }
}

// The defaults are what a failed spawn returns: no time, no memory and status -1.
struct RunResult {
    double ms = 0;
    long maxResidentMb = 0;
    int status = -1;
};

// Runs the game program with these arguments; wall time and peak memory of the child.
RunResult RunGame(std::vector<std::string> args) {
    const std::string program = std::string(KESTREL_BINARY_DIR) + "/kestrel";
    // By convention argv[0] is the program itself. The list was passed by value, so the caller's
    // arguments stay as they were.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // These pointers refer to the strings inside args, which must not change until the spawn is
    // done. The array has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    RunResult r;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The child's stdout and stderr go to /dev/null, so its messages do not mix with the table.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    // posix_spawn returns an error number rather than -1, so anything but 0 is a failure and
    // leaves the result at its defaults.
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&quiet);
        return r;
    }
    int status = 0;
    rusage usage{};
    // wait4 also reports the resource use of this one child; getrusage for children would give the
    // largest peak of all children waited for so far.
    wait4(pid, &status, 0, &usage);
    r.ms = Ms(t0, Clock::now());
    // Linux reports ru_maxrss in kilobytes: 512000 becomes 500 MB.
    r.maxResidentMb = usage.ru_maxrss / 1024;
    // A child ended by a signal has no exit code and is reported as -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&quiet);
    return r;
}

void PrintLoadTable() {
    IslandDescription d;
    std::string error;
    IslandDescription::Load(std::string(talon::SourceAssetsDir()) + "/world/island.json", d, error);
    std::vector<double> gen;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        // The time is taken before the island goes out of scope, so destroying it is not counted.
        const Island island = IslandGenerator::Generate(d);
        gen.push_back(Ms(t0, Clock::now()));
    }
    const std::string data = "/tmp/bench_world_quality_data";
    std::printf("\n%-44s %10s %12s\n", "what", "ms", "peak RSS MB");
    std::printf("%-44s %10.1f %12s\n", "world generation (median of 3)", Median(gen), "-");
    // Each case runs in its own process, so its peak memory is not mixed with that of the
    // benchmark. The rows are meant to be compared: the 120-frame row less the first-frame row is
    // roughly the cost of 119 further drawn frames.
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"driving scene, headless, to the first frame", {"--headless", "--scene", "FreeFlight", "--frames", "1"}},
        {"driving scene, headless, 10 s of driving", {"--headless", "--scene", "FreeFlight", "--seconds", "10"}},
        {"driving scene, drawn 1280x720, first frame", {"--scene", "FreeFlight", "--frames", "1", "--window", "1280x720"}},
        {"driving scene, drawn 1280x720, 120 frames", {"--scene", "FreeFlight", "--frames", "120", "--window", "1280x720"}},
    };
    for (Case& c : cases) {
        // Appended once per case, before the runs; RunGame works on a copy, so the arguments do
        // not pile up over the three passes.
        c.args.insert(c.args.end(), {"--data-dir", data});
        std::vector<double> times;
        long peak = 0;
        int status = 0;
        for (int i = 0; i < 3; ++i) {
            const RunResult r = RunGame(c.args);
            times.push_back(r.ms);
            // Memory keeps the highest peak of the three runs, while the time column is their
            // median.
            peak = std::max(peak, r.maxResidentMb);
            status = r.status;
        }
        std::printf("%-44s %10.1f %12ld%s\n", c.name, Median(times), peak, status == 0 ? "" : "  (the program failed)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number makes atoi return 0, which the lower bound turns into 3 frames.
    // Without an argument it is 15.
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    if (!OffscreenContext::Shared()) {
        std::fprintf(stderr, "bench_world_quality: no offscreen GL context\n");
        return 1;
    }
    // Must come before BuildWorld, which instantiates the sky by its asset path.
    Resources::SetAssetsRoot(talon::SourceAssetsDir());
    BenchWorld scene;
    if (!BuildWorld(scene)) {
        std::fprintf(stderr, "bench_world_quality: the scene did not build\n");
        return 1;
    }
    std::printf("resident memory with the island, sky and renderer: %ld MB\n\n", ResidentMegabytes());
    PrintQualityTable(scene, frames);
    // The load table needs only the generator and child processes, so the scene can go first. The
    // pointers in scene are not used after this.
    Engine::Get().Reset();
    PrintLoadTable();
    return 0;
}
