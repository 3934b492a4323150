/*
 * Turns a finished Island into scene objects: terrain with plants and grass, colliders, and a
 * border of solid walls with a separate picture of them. Create builds a given island, while Awake
 * falls back to the shared one; both end in Build, which gives every building step the same root
 * so that a later Build can drop the old result through it. buildRender and buildPhysics are read
 * while building, so they have to be set beforehand.
 */
#include "game/world/IslandWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "game/world/GroundPaint.h"
#include "game/world/IslandGenerator.h"
#include "game/world/TreeModels.h"
#include "game/world/WorldLayers.h"

using talon::Color;
using talon::GameObject;
using talon::Vector3;

void IslandWorld::Awake() {
    if (!built_) BuildShared();
}

IslandWorld* IslandWorld::Create(const std::string& name, std::shared_ptr<const Island> island, bool render, bool physics) {
    GameObject* o = GameObject::Create(name);
    // Inactive until built, so that creation does not build the shared island first.
    o->SetActive(false);
    auto* world = o->AddComponent<IslandWorld>();
    world->buildRender = render;
    world->buildPhysics = physics;
    // The flags above must be set by now. A null island builds nothing here, so built_ stays unset
    // and activation lets Awake build the shared island instead.
    world->Build(std::move(island));
    o->SetActive(true);
    return world;
}

void IslandWorld::BuildShared() {
    std::shared_ptr<const Island> shared = IslandGenerator::Shared();
    // Returning before Build leaves anything built earlier in place.
    if (!shared) {
        talon::Log::Error("world: no island to build (" + IslandGenerator::SharedError() + ")");
        return;
    }
    Build(std::move(shared));
}

void IslandWorld::Build(std::shared_ptr<const Island> island) {
    // The old root goes before the new island is checked, so passing null clears the world without
    // replacing it.
    if (built_) talon::Destroy(built_.get());
    island_ = std::move(island);
    if (!island_) return;
    WorldLayers::SetCollisions();
    GameObject* root = GameObject::Create("IslandBuilt", transform());
    built_ = root;
    BuildTerrain(root);
    BuildWater(root);
    BuildScenery(root);
    BuildDecorations(root);
    BuildBorder(root);
}

namespace {

// Converts the island to the engine's terrain format. Positions become relative to the grid's
// corner, because the Terrain object itself is placed there.
std::shared_ptr<talon::TerrainData> TerrainDataOf(const std::shared_ptr<const Island>& shared) {
    const Island& island = *shared;
    const Heightfield& ground = island.terrain();
    const int n = ground.samples();
    const float span = 2.0f * ground.halfExtent();
    auto data = std::make_shared<talon::TerrainData>(n, Vector3(span, ground.MaxHeight() - ground.MinHeight(), span));
    // The island's own grid, kept alive with the island: no second copy of every height.
    data->ShareHeights(std::shared_ptr<const std::vector<float>>(shared, &ground.heights()));
    data->colors = GroundPaint::Colours(island);
    data->treePrototypes = TreeModels::Prototypes();
    data->grassTexture = std::make_shared<talon::Texture>(TreeModels::GrassPicture(), "grass tufts");
    data->grassTexture->wrapMode = talon::TextureWrap::Clamp;
    data->grassColor = Color(0.95f, 0.95f, 0.92f, 1);
    const float origin = ground.origin();
    data->treeInstances.reserve(island.trees().size() + island.bushes().size());
    for (const auto* plants : {&island.trees(), &island.bushes()})
        for (const TreeInstance& tree : *plants) {
            talon::TreeInstance t;
            // With a grid origin of -1500, a tree at x = 100 lands at 1600. Height needs no shift,
            // as the Terrain object stands at y = 0.
            t.position = {tree.position.x - origin, tree.position.y, tree.position.z - origin};
            t.heightScale = tree.scale;
            // Width varies between 0.9 and 1.1 times the height scale. It comes from the yaw
            // rather than a random number, so the same island gives the same trees each time.
            t.widthScale = tree.scale * (0.9f + 0.2f * std::fabs(std::sin(tree.yaw * 0.37f)));
            t.rotation = tree.yaw;
            t.prototypeIndex = TreeModels::PrototypeIndex(tree.kind);
            t.color = TreeModels::TintAt(tree.position);
            data->treeInstances.push_back(t);
        }
    // Grass density from the tufts the generator scattered, on a grid of about 3 m.
    data->detailResolution = 1024;
    data->detailDensity.Reset(data->detailResolution, data->detailResolution);
    // Cells per metre: a 3000 m span gives 1024 / 3000, about 0.34.
    const float perCell = static_cast<float>(data->detailResolution) / span;
    for (const GrassPatch& g : island.grass()) {
        // The clamp matters at the far edge: x = 1500 on that span works out at cell 1024, one
        // past the end, and becomes 1023.
        const int ci = std::clamp(static_cast<int>((g.position.x - origin) * perCell), 0, data->detailResolution - 1);
        const int cj = std::clamp(static_cast<int>((g.position.z - origin) * perCell), 0, data->detailResolution - 1);
        // Half the tuft's size in whole cells, rounded down. At 0.34 cells per metre a 3 m tuft
        // gives 0 and marks only its own cell, while an 8 m one gives 1 and marks a block of 3 by
        // 3.
        const int reach = std::max(0, static_cast<int>(g.size * 0.5f * perCell));
        for (int j = std::max(0, cj - reach); j <= std::min(data->detailResolution - 1, cj + reach); ++j)
            for (int i = std::max(0, ci - reach); i <= std::min(data->detailResolution - 1, ci + reach); ++i)
                data->detailDensity.Raise(i, j, 0.4f + 0.6f * g.shade);
    }
    data->detailDensity.ShrinkToFit();
    data->MarkChanged();
    return data;
}

}  // namespace

void IslandWorld::BuildTerrain(GameObject* root) {
    const Heightfield& ground = island_->terrain();
    GameObject* t = GameObject::Create("Terrain", root->transform());
    t->setLayer(kGroundLayer);
    // Both the physics grid and the drawn terrain start at their object and run along +x, +z.
    t->transform()->setPosition({ground.origin(), 0.0f, ground.origin()});
    // Drawn and solid ground share the island's own copy of the heights.
    std::shared_ptr<talon::TerrainData> drawn = buildRender ? TerrainDataOf(island_) : nullptr;
    if (buildPhysics) {
        auto* solid = t->AddComponent<talon::HeightfieldCollider>();
        const talon::Vector2 cell(ground.cellSize(), ground.cellSize());
        // Shares ownership of the island in the same way as the drawn terrain, so the collider's
        // heights stay valid even if island_ is later replaced.
        solid->SetHeights(ground.samples(), ground.samples(), std::shared_ptr<const std::vector<float>>(island_, &ground.heights()), cell);
    }
    if (buildRender) {
        auto* terrain = t->AddComponent<talon::Terrain>();
        terrain->chunkCells = chunkCells;
        terrain->setTerrainData(drawn);
    }
    terrain_ = t;
}

void IslandWorld::BuildBorder(GameObject* root) {
    const BorderDesc& border = island_->placements().border;
    // Two objects: the walls that hold vehicles in, always there, and the picture of them
    // that is shown only near the edge.
    GameObject* b = GameObject::Create("Border", root->transform());
    b->setLayer(kGroundLayer);
    GameObject* solid = GameObject::Create("BorderWalls", root->transform());
    solid->setLayer(kGroundLayer);
    // The walls are centred on the square's sides and run its full length: with wall = 1470 each
    // is 2940 long, and being 2 thick its inner face stands at 1469.
    const float w = border.wall, h = border.height, thick = 2.0f;
    struct Wall {
        const char* name;
        Vector3 centre, size;
    } walls[] = {{"North", {0, h * 0.5f, w}, {2 * w, h, thick}}, {"South", {0, h * 0.5f, -w}, {2 * w, h, thick}},
                 {"East", {w, h * 0.5f, 0}, {thick, h, 2 * w}},   {"West", {-w, h * 0.5f, 0}, {thick, h, 2 * w}}};
    // One material serves all four drawn walls, so a change to it shows on each of them.
    auto material = std::make_shared<talon::Material>("Border", talon::ShaderKind::Unlit);
    material->blend = talon::BlendMode::Transparent;
    material->color = Color(1.0f, 0.3f, 0.2f, 0.35f);
    auto wallObject = [&](GameObject* parent, const Wall& wall) {
        GameObject* o = GameObject::Create(std::string("Border") + wall.name, parent->transform());
        o->setLayer(kGroundLayer);
        // Reaching below the sea floor as well as up into the sky.
        o->transform()->setPosition(wall.centre - Vector3(0, 10.0f, 0));
        // Lowering the centre by 10 and adding 20 to the height keeps the top where it was and
        // moves only the bottom. With h = 30 the centre goes from 15 to 5 and the height from 30
        // to 50, so the wall spans -20 to 30.
        o->transform()->setLocalScale(wall.size + Vector3(0, 20.0f, 0));
        return o;
    };
    for (const Wall& wall : walls) {
        // Solid and drawn walls are separate objects under separate parents, so either flag can be
        // off without affecting the other.
        if (buildPhysics) wallObject(solid, wall)->AddComponent<talon::BoxCollider>();  // a unit box, scaled with its object
        if (buildRender) {
            auto* r = wallObject(b, wall)->AddComponent<talon::MeshRenderer>();
            r->primitive = "box";
            r->setSharedMaterial(material);
        }
    }
    // Only the picture's parent is kept; hiding it leaves the colliders under BorderWalls working.
    border_ = b;
}

// Early among the scene's objects: others may look at the ground when they are created.
TALON_REGISTER(IslandWorld, talon::TypeBuilder<IslandWorld>("IslandWorld")
                                .priority(-50)
                                .field("buildRender", &IslandWorld::buildRender)
                                .field("buildPhysics", &IslandWorld::buildPhysics)
                                .field("tileSize", &IslandWorld::tileSize)
                                .field("chunkCells", &IslandWorld::chunkCells));
