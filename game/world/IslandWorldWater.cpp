// The island's water in the scene: the surfaces that are drawn (sea, lakes, rivers) and
// the trigger volumes that sink the truck (each carries WaterTop).
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Water.h"
#include "game/world/IslandWorld.h"
#include "game/world/TextureAnimators.h"

using talon::Color;
using talon::GameObject;
using talon::Mesh;
using talon::Vector3;

namespace {

// A lake's surface: an ellipse a little larger than its shore, whose rim hides under the banks.
std::shared_ptr<Mesh> LakeMesh(const LakeInfo& lake) {
    constexpr int kRim = 64;
    constexpr float kReach = 1.15f;
    auto m = std::make_shared<Mesh>(lake.name);
    m->vertices.push_back({lake.at.x, lake.level, lake.at.z});
    m->uv.push_back({0.5f, 0.5f});
    for (int i = 0; i < kRim; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRim;
        const float s = std::sin(a), c = std::cos(a);
        m->vertices.push_back({lake.at.x + kReach * lake.radius.x * s, lake.level, lake.at.z + kReach * lake.radius.z * c});
        m->uv.push_back({0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    m->normals.assign(m->vertices.size(), Vector3(0, 1, 0));
    for (uint32_t i = 0; i < kRim; ++i) m->triangles.insert(m->triangles.end(), {0u, 1u + i, 1u + (i + 1) % kRim});
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> RiverSurface(const RiverInfo& river) {
    auto m = std::make_shared<Mesh>(river.name);
    m->vertices = river.mesh.verts;
    m->triangles = river.mesh.tris;
    m->uv = river.mesh.uvs;
    m->colors = river.mesh.colors;
    m->normals = river.mesh.normals;
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
}

GameObject* Surface(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<talon::Material> material) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->setLayer(IslandWorld::kWaterLayer);
    o->AddComponent<talon::MeshFilter>()->setSharedMesh(std::move(mesh));
    o->AddComponent<talon::MeshRenderer>()->setSharedMaterial(std::move(material));
    return o;
}

// Rivers flow: their texture runs along the mesh's u, one repeat every `segment` sections.
constexpr float kRiverFlow = 0.03f;
// Lakes rock a little back and forth.
const talon::Vector2 kLakeRockSpeed{0.35f, 0.27f}, kLakeRockAmplitude{0.004f, 0.003f};

// The water's depth under each height sample, for the water shader: r the sea's shore (surf,
// strongest a third of a metre deep, gone a metre out), g the depth over 12 m.
std::shared_ptr<talon::Texture> DepthMap(const Island& island) {
    const Heightfield& ground = island.terrain();
    const int n = ground.samples() - 1;
    std::vector<uint8_t> shoreAndDepth(static_cast<size_t>(n) * n * 2);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const size_t k = ground.Index(i, j);
            const float level = island.waterLevelAt(k);
            const float depth = level - ground.heights()[k];
            // Surf only on the sea, and only over water (the river meshes reach over their banks).
            const bool sea = level <= island.seaLevel() + 0.01f;
            const float shore = sea && depth > 0.0f ? std::clamp(1.0f - std::fabs(depth - 0.35f) / 0.55f, 0.0f, 1.0f) : 0.0f;
            const float deep = std::clamp(depth / 12.0f, 0.0f, 1.0f);
            uint8_t* texel = &shoreAndDepth[(static_cast<size_t>(j) * n + i) * 2];
            texel[0] = static_cast<uint8_t>(shore * 255.0f);
            texel[1] = static_cast<uint8_t>(deep * 255.0f);
        }
    auto map = std::make_shared<talon::Texture>(talon::Image(), "water depth");
    map->SetRedGreen(n, n, std::move(shoreAndDepth));
    map->wrapMode = talon::TextureWrap::Clamp;
    map->readable = false;  // only the water shader reads it
    return map;
}

}  // namespace

void IslandWorld::BuildWater(GameObject* root) {
    GameObject* water = GameObject::Create("Water", root->transform());
    water->setLayer(kWaterLayer);
    if (buildRender) {
        const float cell = island_->terrain().cellSize(), mapSpan = cell * (island_->terrain().samples() - 1);
        talon::RenderSettings::waterDepthMap = DepthMap(*island_);
        // Texel centres on the height samples.
        const float mapOrigin = island_->terrain().origin() - 0.5f * cell;
        talon::RenderSettings::waterDepthRect = {mapOrigin, mapOrigin, mapSpan, mapSpan};
        // The sea reaches past the grid to the horizon the camera can see.
        GameObject* sea = GameObject::Create("SeaSurface", water->transform());
        sea->setLayer(kWaterLayer);
        sea->transform()->setPosition({0.0f, island_->seaLevel(), 0.0f});
        auto* surface = sea->AddComponent<talon::WaterSurface>();
        const float span = 2.0f * island_->terrain().halfExtent() + 3000.0f;
        surface->size = {span, span};
        surface->cells = 96;
        // Thin enough that the floor below, painted darker with depth, gives the water its colour.
        surface->color = Color(0.14f, 0.38f, 0.52f, 0.55f);
        // Lakes and rivers in the same water, a little greener.
        auto fresh = std::make_shared<talon::Material>(*surface->sharedMaterial());
        fresh->name = "Fresh water";
        fresh->color = Color(0.18f, 0.42f, 0.46f, 0.6f);
        for (const LakeInfo& lake : island_->lakes()) {
            auto* rock = Surface(water, lake.name + " surface", LakeMesh(lake), fresh)->AddComponent<TextureAnimatorLac>();
            rock->Speed = kLakeRockSpeed;
            rock->Amplitude = kLakeRockAmplitude;
        }
        // The river meshes run from the source, so their texture is read backwards for a
        // growing offset to carry it downstream.
        auto river = std::make_shared<talon::Material>(*fresh);
        river->name = "River water";
        river->mainTextureScale = {-1.0f, 1.0f};
        for (const RiverInfo& r : island_->rivers())
            if (!r.mesh.empty())
                Surface(water, r.name + " surface", RiverSurface(r), river)->AddComponent<TextureAnimator>()->Speed = {kRiverFlow, 0.0f};
    }
    if (!buildPhysics) return;
    bool warned = false;
    for (const WaterVolume& v : island_->waterVolumes()) {
        GameObject* o = GameObject::Create("Water " + v.body, water->transform());
        o->setLayer(kWaterLayer);
        o->transform()->setPosition(v.centre);
        o->transform()->setEulerAngles({0.0f, v.yaw, 0.0f});
        auto* box = o->AddComponent<talon::BoxCollider>();
        box->setSize(v.size);
        box->setIsTrigger(true);
        // The truck's failure in water lives with the vehicle; the volume only carries it.
        if (!o->AddComponent("WaterTop") && !warned) {
            talon::Log::Warning("world: no WaterTop component registered; water volumes will not sink the truck");
            warned = true;
        }
    }
}
