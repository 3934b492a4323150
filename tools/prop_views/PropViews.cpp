// prop_views OUTDIR
// The island's buildings, props and trees close up: for each subject one PNG of four views
// (from the north-east, south-east, south-west and north-west, a quarter each), rendered
// offscreen on the generated island under the driving scene's sky.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SourceTree.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/world/IslandGenerator.h"
#include "game/world/IslandWorld.h"
#include "game/world/RealSky.h"

using namespace talon;

namespace {

// One entry of the table below. Heights are relative to the terrain, which is looked up when the
// picture is taken, so an entry needs no change when the ground under it does.
struct Subject {
    std::string name;
    float x, z;      // what is looked at
    float distance;  // how far the eye stands from it
    float height;    // the eye above the ground, and the target above its ground
    float targetHeight;
};

// The numbers follow the order of the fields: the grass is seen from 7 away and 1.2 above the
// ground, aimed 0.2 above its own. Names also become file names, so two equal ones would write to
// the same PNG.
const std::vector<Subject> kSubjects = {
    {"millbrook houses", 24, -625, 26, 4, 3},     {"millbrook church", 140, -600, 38, 6, 8},
    {"millbrook store", -45, -650, 20, 3, 3},      {"hollow farm", 930, -350, 55, 8, 5},
    {"farm gate east", 1085, -345, 22, 3, 1},      {"airstrip hangar", -1090, 905, 60, 8, 6},
    {"heliport", 0, 560, 45, 6, 4},                {"ranger station", 385, 360, 32, 5, 4},
    {"depot", -560, -1200, 70, 10, 4},             {"millbrook lamp", 13, -600, 10, 2.5f, 3},
    {"forest edge", -860, -560, 45, 4, 6},         {"cape light", 1270, -1190, 40, 6, 10},
    {"meadow grass", -40, 790, 7, 1.2f, 0.2f},
};

// The camera is put into RealSky's list while the holder is inactive, so the sky is switched on
// with its camera in place. Without the prefab it returns null and the pictures are taken without
// this sky.
GameObject* MakeSky(Camera* camera) {
    GameObject* holder = GameObject::Create("Sky holder");
    holder->SetActive(false);
    GameObject* sky = Resources::Instantiate("world/SkyBox", holder->transform());
    if (!sky) return nullptr;
    if (auto* realSky = sky->GetComponent<RealSky>()) realSky->cameras.emplace_back(camera);
    holder->SetActive(true);
    return sky;
}

// Copies part into sheet with its corner at (ox, oy), cutting off what would pass the right or
// bottom edge. Only the upper bounds are tested, so the offsets must not be negative.
void Blit(Image& sheet, const Image& part, int ox, int oy) {
    for (int y = 0; y < part.height && oy + y < sheet.height; ++y)
        for (int x = 0; x < part.width && ox + x < sheet.width; ++x) sheet.set(ox + x, oy + y, part.at(x, y));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: prop_views OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // The size of one view; the finished sheet is twice as wide and high, 1280 by 720.
    const int width = 640, height = 360;
    std::filesystem::create_directories(out);
    if (!OffscreenContext::Shared()) {
        std::fprintf(stderr, "prop_views: no offscreen GL context\n");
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
    // Without an island there is no ground to stand on, and the generator's own message says why.
    if (!world->island()) {
        std::fprintf(stderr, "prop_views: %s\n", IslandGenerator::SharedError().c_str());
        return 1;
    }
    const Island& island = *world->island();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    MakeSky(camera);
    for (const Subject& s : kSubjects) {
        Image sheet(2 * width, 2 * height, {0, 0, 0, 255});
        for (int side = 0; side < 4; ++side) {
            // Angles run from +z towards +x, starting at 45 degrees. For the houses at (24, -625),
            // 26 away, side 0 puts the eye at about (42.4, -606.6); side 1, at 135 degrees, keeps
            // that x and mirrors z.
            const float a = (45.0f + 90.0f * static_cast<float>(side)) * 3.14159265f / 180.0f;
            const float ex = s.x + std::sin(a) * s.distance, ez = s.z + std::cos(a) * s.distance;
            // Ground below zero counts as zero here, so an eye that falls over low terrain still
            // stands its full height above level 0. The target keeps its true ground height.
            eye->transform()->setPosition({ex, std::max(island.HeightAt(ex, ez), 0.0f) + s.height, ez});
            eye->transform()->LookAt({s.x, island.HeightAt(s.x, s.z) + s.targetHeight, s.z});
            // Runs frames after the move so that the pixels read back belong to this view and not
            // the one before.
            for (int i = 0; i < 4; ++i) Engine::Get().Frame(1.0f / 60.0f);
            Image image;
            if (!system->ReadPixels(image)) return 1;
            // The remainder picks the column and the quotient the row: side 1 goes to (640, 0),
            // side 2 to (0, 360) and side 3 to (640, 360).
            Blit(sheet, image, (side % 2) * width, (side / 2) * height);
        }
        std::string stem = s.name;
        // Spaces become hyphens, so "farm gate east" is saved as farm-gate-east.png.
        for (char& c : stem)
            if (c == ' ') c = '-';
        const std::string file = (out / (stem + ".png")).string();
        SavePng(sheet, file);
        std::printf("%-18s -> %s\n", s.name.c_str(), file.c_str());
    }
    Engine::Get().Reset();
    return 0;
}
