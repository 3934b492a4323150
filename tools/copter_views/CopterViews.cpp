// copter_views OUTDIR [--size WxH]
// Renders the police helicopter of the copter chases offscreen so people can look at it:
// standing on the heliport from the front, the side, behind, three-quarters and above, then
// in flight over the North Road seen from behind the truck, with its rotors turning, its
// light bar and searchlight playing and its shadow on the ground.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/world/IslandGenerator.h"
#include "game/world/IslandWorld.h"
#include "game/world/RealSky.h"
#include "engine/core/SourceTree.h"

using namespace talon;

namespace {

RenderSystem* gSystem = nullptr;
std::filesystem::path gOut;
GameObject* gEye = nullptr;

bool Shoot(const std::string& name, int frames) {
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.0f / 60.0f);
    Image image;
    if (!gSystem->ReadPixels(image)) return false;
    const std::string file = (gOut / (name + ".png")).string();
    SavePng(image, file);
    std::printf("%s\n", file.c_str());
    return true;
}

void Look(const Vector3& eye, const Vector3& at) {
    gEye->transform()->setPosition(eye);
    gEye->transform()->LookAt(at);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: copter_views OUTDIR [--size WxH]\n");
        return 2;
    }
    gOut = argv[1];
    int width = 1280, height = 720;
    if (argc > 3 && std::string(argv[2]) == "--size") std::sscanf(argv[3], "%dx%d", &width, &height);
    std::filesystem::create_directories(gOut);
    if (!OffscreenContext::Shared()) {
        std::fprintf(stderr, "copter_views: no offscreen GL context\n");
        return 1;
    }
    Resources::SetAssetsRoot(talon::SourceAssetsDir());
    auto backend = CreateGlBackend();
    if (!backend) return 1;
    gSystem = RenderSystem::Install(std::move(backend));
    gSystem->SetTargetSize(width, height);

    GameObject* sun = GameObject::Create("Directional light");
    sun->transform()->setEulerAngles({50, 40, 0});
    sun->AddComponent<Light>();
    auto* world = GameObject::Create("Island")->AddComponent<IslandWorld>();
    if (!world->island()) {
        std::fprintf(stderr, "copter_views: %s\n", IslandGenerator::SharedError().c_str());
        return 1;
    }
    const Island& island = *world->island();
    gEye = GameObject::Create("Main Camera");
    gEye->setTag("MainCamera");
    auto* camera = gEye->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    GameObject* holder = GameObject::Create("Sky holder");
    holder->SetActive(false);
    if (GameObject* sky = Resources::Instantiate("world/SkyBox", holder->transform()))
        if (auto* realSky = sky->GetComponent<RealSky>()) realSky->cameras.emplace_back(camera);
    holder->SetActive(true);

    // On the helipad, facing west (its nose toward -x).
    const Vector3 pad(-40.0f, island.HeightAt(-40.0f, 520.0f) + 0.32f, 520.0f);
    GameObject* heli = Resources::Instantiate("ai/heli/PoliceCopter", pad, Euler(0, 270, 0));
    if (!heli) return 1;
    heli->setName("AI");
    const Vector3 middle = pad + Vector3(0, 2.0f, 0);
    const struct {
        const char* name;
        Vector3 offset;
    } sides[] = {{"copter-front", {-14, 3, 0}},  {"copter-side", {0, 3, 15}},   {"copter-back", {16, 4, 0}},
                 {"copter-three-quarter", {-10, 5, -10}}, {"copter-above", {0.5f, 22, 0.5f}}};
    for (const auto& s : sides) {
        Look(pad + s.offset, middle);
        if (!Shoot(s.name, 20)) return 1;
    }

    // In flight over the North Road, ahead of the truck, seen from just behind it.
    const Vector3 road(-180.0f, island.HeightAt(-180.0f, 650.0f), 650.0f);
    GameObject* truck = Resources::Instantiate("car/Car1", road + Vector3(0, 0.7f, 0), Euler(0, 340, 0));
    if (truck) truck->setName("Player");
    heli->transform()->SetPositionAndRotation(road + Vector3(-8.0f, 22.0f, 24.0f), Euler(0, 340, 0));
    Look(road + Vector3(2.0f, 4.0f, -9.0f), road + Vector3(-6.0f, 12.0f, 24.0f));
    if (!Shoot("copter-flight-from-truck", 60)) return 1;
    Engine::Get().Reset();
    return 0;
}
