// world_views OUTDIR [--size WxH] [--quality low|normal|high]
// Renders the island offscreen under the driving scene's sky from fixed viewpoints (village,
// farm, airstrip, bridge, forest road, mountain, heliport, coast, the depot start), the sky
// towards the sun and away from it, then the
// truck with its ground shadow at the depot, close up from four sides, each vehicle of the
// garage (its display model) from the front and from behind, and the same place in the rain,
// and writes one
// PNG for each, so people can look at the island as the driver sees it. The quality level
// sets the drawing switches (shadows ...); distances stay as the views always had them, so
// pictures from before and after a change compare. Without --quality: normal.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/vehicle/CarInfo.h"
#include "game/world/IslandGenerator.h"
#include "game/world/IslandWorld.h"
#include "game/world/ManageQuality.h"
#include "game/world/RealSky.h"
#include "game/world/fixWeather.h"
#include "engine/core/SourceTree.h"

using namespace talon;

namespace {

struct View {
    std::string name;
    Vector3 eye, target;
};

// Eye height above the ground at a point.
Vector3 Above(const Island& island, float x, float z, float height) { return {x, island.HeightAt(x, z) + height, z}; }

std::vector<View> Views(const Island& island) {
    std::vector<View> views = {
        {"village", Above(island, 140, -560, 35), Above(island, 0, -700, 3)},
        {"farm", Above(island, 700, -150, 40), Above(island, 905, -350, 3)},
        {"airstrip", Above(island, -150, 1090, 30), Above(island, -700, 990, 0)},
        {"mountain", Above(island, 250, 150, 60), Above(island, 750, 750, 120)},
        {"heliport", Above(island, -210, 420, 30), Above(island, -40, 520, 0)},
        {"coast", Above(island, 950, -1400, 12), Above(island, 1270, -1190, 10)},
        {"depot start", Above(island, -587, -1380, 6), Above(island, -560, -1150, 4)},
    };
    if (!island.roads().bridges().empty()) {
        const Bridge& b = island.roads().bridges().front();
        const Vector3 mid = (b.from + b.to) * 0.5f;
        views.push_back({"bridge", Above(island, mid.x + 70, mid.z - 50, 15), mid});
    }
    if (const RoadPath* track = island.roads().Find("Forest Track South"); track && track->centre.size() > 120) {
        const Vector3 at = track->centre[60], ahead = track->centre[90];
        views.push_back({"forest road", at + Vector3(0, 2.5f, 0), ahead + Vector3(0, 1.5f, 0)});
    }
    return views;
}

// The driving scene's SkyBox, following `camera` (its sky camera is made when it wakes, so
// the camera list must be set before that).
GameObject* MakeSky(Camera* camera) {
    GameObject* holder = GameObject::Create("Sky holder");
    holder->SetActive(false);
    GameObject* sky = Resources::Instantiate("world/SkyBox", holder->transform());
    if (!sky) return nullptr;
    if (auto* realSky = sky->GetComponent<RealSky>()) realSky->cameras.emplace_back(camera);
    holder->SetActive(true);
    return sky;
}

// The rescue mission's way into the rain.
void StartRain(GameObject* sky) {
    sky->transform()->Find("SkyNorm")->gameObject()->SetActive(false);
    sky->transform()->Find("SkyRain")->gameObject()->SetActive(true);
    if (auto* weather = sky->GetComponent<fixWeather>()) weather->changeOnRain();
}

bool Shoot(RenderSystem* system, const std::filesystem::path& out, const std::string& name, int frames) {
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.0f / 60.0f);  // chunks and grass build over the first frames
    Image image;
    if (!system->ReadPixels(image)) {
        std::fprintf(stderr, "world_views: cannot read the frame\n");
        return false;
    }
    std::string stem = name;
    for (char& c : stem)
        if (c == ' ') c = '-';
    const std::string file = (out / (stem + ".png")).string();
    SavePng(image, file);
    const FrameStats& s = system->lastFrameStats();
    std::printf("%-12s %5d draws %8d triangles -> %s\n", name.c_str(), s.drawCalls, s.triangles, file.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: world_views OUTDIR [--size WxH] [--quality low|normal|high]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int width = 1280, height = 720;
    float level = 0.5f;
    for (int a = 2; a + 1 < argc; a += 2) {
        const std::string option = argv[a], value = argv[a + 1];
        if (option == "--size") std::sscanf(value.c_str(), "%dx%d", &width, &height);
        else if (option == "--quality") level = value == "low" ? 0.0f : value == "high" ? 1.0f : 0.5f;
    }
    {
        ManageQuality tables;
        tables.FillTables();
        ManageQuality::ApplyDrawingSwitches(tables.ValuesFor(level));
    }
    std::filesystem::create_directories(out);
    if (!OffscreenContext::Shared()) {
        std::fprintf(stderr, "world_views: no offscreen GL context\n");
        return 1;
    }
    Resources::SetAssetsRoot(talon::SourceAssetsDir());
    auto backend = CreateGlBackend();
    if (!backend) return 1;
    RenderSystem* system = RenderSystem::Install(std::move(backend));
    system->SetTargetSize(width, height);

    GameObject* sun = GameObject::Create("Directional light");
    sun->transform()->setEulerAngles({50, 40, 0});
    sun->AddComponent<Light>();
    auto* world = GameObject::Create("Island")->AddComponent<IslandWorld>();
    if (!world->island()) {
        std::fprintf(stderr, "world_views: %s\n", IslandGenerator::SharedError().c_str());
        return 1;
    }
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    eye->AddComponent<FlareLayer>();  // the sun's flare, as the driving camera shows it

    GameObject* sky = MakeSky(camera);
    for (const View& v : Views(*world->island())) {
        eye->transform()->setPosition(v.eye);
        eye->transform()->LookAt(v.target);
        if (!Shoot(system, out, v.name, 4)) return 1;
    }
    // The sky towards the sun (its disc, glow and flare) and away from it.
    {
        const Vector3 from = Above(*world->island(), -560, -1150, 3);
        const Vector3 toSun = -sun->transform()->forward();
        eye->transform()->setPosition(from);
        eye->transform()->LookAt(from + Vector3(toSun.x, toSun.y * 0.6f, toSun.z));
        if (!Shoot(system, out, "sky sun", 2)) return 1;
        const Vector3 high = Above(*world->island(), 700, -150, 40);
        eye->transform()->setPosition(high);
        eye->transform()->LookAt(high + Vector3(-toSun.x, 0.1f, -toSun.z));
        if (!Shoot(system, out, "sky away", 2)) return 1;
    }

    // The truck at the default start, settled on the ground, seen from above and behind.
    GameObject* truck = Resources::Instantiate("car/Car1", Vector3(-587.0f, 10.27f, -1334.98f), Euler(0, 20, 0));
    if (truck) {
        truck->setName("Player");
        const Vector3 at = truck->transform()->position();
        eye->transform()->setPosition(at + Vector3(-5.5f, 4.5f, -6.0f));
        eye->transform()->LookAt(at + Vector3(0, 0.3f, 0));
        if (!Shoot(system, out, "truck shadow", 90)) return 1;
        // Close up from the four sides, at a driver's eye height.
        const struct {
            const char* name;
            Vector3 offset;  // in the truck's own space
        } sides[] = {{"truck front", {1.5f, 1.6f, 7.5f}},
                     {"truck back", {-1.0f, 2.2f, -8.0f}},
                     {"truck left", {-7.5f, 1.4f, 0.5f}},
                     {"truck right", {7.5f, 1.4f, -0.5f}}};
        for (const auto& side : sides) {
            eye->transform()->setPosition(truck->transform()->TransformPoint(side.offset));
            eye->transform()->LookAt(at + Vector3(0, 0.6f, 0));
            if (!Shoot(system, out, side.name, 2)) return 1;
        }
        // The garage's display models, one at a time, beside the truck.
        const Vector3 stand(-575.0f, 0.0f, -1300.0f);
        for (int n = 1; n <= 6; ++n) {
            const std::string key = "Car" + std::to_string(n);
            const Vector3 ground = Above(*world->island(), stand.x, stand.z, 0.0f);
            GameObject* model = Resources::Instantiate("carModel/" + key, ground, Euler(0, 200, 0));
            if (!model) continue;
            // Painted as the garage shows a vehicle nobody has repainted yet.
            if (auto* info = model->GetComponent<CarInfo>(); info && info->MainTexture)
                info->MainTexture->color = info->defaultColor;
            const struct {
                const char* suffix;
                Vector3 offset;
            } angles[] = {{" front", {-4.2f, 1.9f, 5.6f}}, {" back", {3.8f, 2.2f, -6.0f}}};
            for (const auto& angle : angles) {
                eye->transform()->setPosition(model->transform()->TransformPoint(angle.offset));
                eye->transform()->LookAt(ground + Vector3(0, 0.9f, 0));
                if (!Shoot(system, out, "garage " + key + angle.suffix, 2)) return 1;
            }
            Destroy(model);
        }
        if (sky) {
            StartRain(sky);
            eye->transform()->setPosition(at + Vector3(-9.0f, 3.0f, -12.0f));
            eye->transform()->LookAt(at + Vector3(0, 1.5f, 0));
            if (!Shoot(system, out, "rain", 60)) return 1;
        }
    }
    Engine::Get().Reset();
    return 0;
}
