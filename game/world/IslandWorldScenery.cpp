// The island's built scenery in the scene, merged into square tiles (one mesh to draw and
// one static collision mesh a tile): props, bridge decks, road surfaces with their markings,
// and the trunks of the trees; the dirt tracks are a second mesh a tile with a picture of
// wheel ruts, the asphalt roads with their markings a third. Lying on the ground, tracks and
// roads cast no sun shadow (it would fall under them) and stay out of the shadow map.
#include <cmath>
#include <map>

#include "engine/core/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/world/IslandWorld.h"
#include "game/world/PropModels.h"

using talon::Color;
using talon::GameObject;
using talon::Mesh;
using talon::Vector3;

namespace {

struct Tile {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> tracks = std::make_shared<Mesh>();  // dirt roads, under their own picture
    std::shared_ptr<Mesh> roads = std::make_shared<Mesh>();   // asphalt and its markings
    CollisionSoup collision;
};

constexpr float kRoadLift = 0.08f;     // the road surface over the levelled ground
constexpr float kMarkingLift = 0.1f;
// What "proc/track" covers: metres across (centred on the track) and along.
constexpr float kTrackPictureWidth = 8.0f, kTrackPictureLength = 6.0f;
const Color kAsphalt{0.27f, 0.27f, 0.29f, 1}, kDirt{0.56f, 0.43f, 0.29f, 1}, kMarking{0.93f, 0.93f, 0.9f, 1};

void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color colour) {
    // a-b along the left edge, c-d along the right, clockwise seen from above.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), 4, Vector3(0, 1, 0));
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    m.colors.insert(m.colors.end(), 4, colour);
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

// Square to the road at sample k: the mean of the directions in and out of it.
Vector3 Side(const RoadPath& path, size_t k) {
    const size_t n = path.centre.size();
    const Vector3& prev = path.centre[k == 0 ? (path.closed ? n - 1 : 0) : k - 1];
    const Vector3& next = path.centre[k + 1 == n ? (path.closed ? 0 : n - 1) : k + 1];
    Vector3 d = next - prev;
    d.y = 0.0f;
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len <= 0.0f) return {1, 0, 0};
    return {d.z / len, 0.0f, -d.x / len};  // right of the direction of travel
}

// A dirt track: one quad a segment under "proc/track" (wheel ruts a vehicle's track apart,
// pebbles and clods), u across the track in metres from its centre line, v along it, so the
// ruts keep their gauge on every width and the pattern runs on round bends. `along` is the
// distance travelled to sample k. The colour goes a little lighter and darker along the way.
void TrackSegment(Mesh& m, size_t k, const Vector3& a, const Vector3& b, const Vector3& sa, const Vector3& sb, float half,
                  float along) {
    const float length = std::hypot(b.x - a.x, b.z - a.z);
    const float u0 = 0.5f - half / kTrackPictureWidth, u1 = 0.5f + half / kTrackPictureWidth;
    const float v0 = along / kTrackPictureLength, v1 = (along + length) / kTrackPictureLength;
    // Lighter and darker stretches, shared at the joins (no steps between segments).
    auto shade = [](size_t sample) {
        uint32_t h = static_cast<uint32_t>(sample / 4) * 0x9E3779B1u;
        h = (h ^ (h >> 15)) * 0x85EBCA77u;
        return 0.9f + 0.1f * static_cast<float>((h >> 16) & 0xff) / 255.0f;
    };
    auto shadeAt = [&](size_t sample) {  // eased between every fourth sample
        const float t = static_cast<float>(sample % 4) / 4.0f;
        return shade(sample) + (shade(sample + 4) - shade(sample)) * t;
    };
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a - sa * half, b - sb * half, a + sa * half, b + sb * half});
    m.normals.insert(m.normals.end(), 4, Vector3(0, 1, 0));
    m.uv.insert(m.uv.end(), {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}});
    const Color from = kDirt * shadeAt(k), to = kDirt * shadeAt(k + 1);
    m.colors.insert(m.colors.end(), {from, to, from, to});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

void RoadSegment(Tile& tile, const RoadPath& path, size_t k, size_t k1, float along) {
    Mesh& m = *tile.roads;
    const Vector3 a = path.centre[k], b = path.centre[k1];
    const Vector3 sa = Side(path, k), sb = Side(path, k1);
    const float half = path.width * 0.5f + 0.3f;
    const Vector3 up(0, kRoadLift, 0);
    if (path.kind == RoadKind::Dirt) {
        TrackSegment(*tile.tracks, k, a + up, b + up, sa, sb, half, along);
        return;
    }
    Quad(m, a - sa * half + up, b - sb * half + up, a + sa * half + up, b + sb * half + up, kAsphalt);
    if (path.width < 6.0f) return;
    const Vector3 mark(0, kMarkingLift, 0);
    auto line = [&](float offset, float width, float from, float to) {
        const Vector3 p0 = a + (b - a) * from, p1 = a + (b - a) * to;
        const Vector3 s0 = sa + (sb - sa) * from, s1 = sa + (sb - sa) * to;
        Quad(m, p0 + s0 * (offset - width) + mark, p1 + s1 * (offset - width) + mark, p0 + s0 * (offset + width) + mark,
             p1 + s1 * (offset + width) + mark, kMarking);
    };
    const float edge = path.width * 0.5f - 0.35f;
    line(-edge, 0.08f, 0.0f, 1.0f);
    line(edge, 0.08f, 0.0f, 1.0f);
    if (k % 3 == 0) line(0.0f, 0.08f, 0.1f, 0.9f);  // dashed centre line
}

// A tile's roads or tracks: a child drawn with its own mesh; flat on the ground, it casts no shadow.
// The mesh is named after the tile and `what` ("Tile 3 4 roads").
void AddFlatGroundPart(GameObject& tile, const std::string& name, const std::string& what, const std::shared_ptr<Mesh>& mesh,
                       const std::shared_ptr<talon::Material>& material) {
    GameObject* part = GameObject::Create(name, tile.transform());
    part->setLayer(IslandWorld::kGroundLayer);
    mesh->name = tile.name() + " " + what;
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    part->AddComponent<talon::MeshFilter>()->setSharedMesh(mesh);
    auto* renderer = part->AddComponent<talon::MeshRenderer>();
    renderer->setSharedMaterial(material);
    renderer->castShadows = false;
}

}  // namespace

void IslandWorld::BuildScenery(GameObject* root) {
    const float half = island_->terrain().halfExtent();
    const float size = std::max(tileSize, 50.0f);
    const int tiles = std::max(1, static_cast<int>(std::ceil(2.0f * half / size)));
    auto tileOf = [&](float x, float z) {
        const int i = std::clamp(static_cast<int>(std::floor((x + half) / size)), 0, tiles - 1);
        const int j = std::clamp(static_cast<int>(std::floor((z + half) / size)), 0, tiles - 1);
        return j * tiles + i;
    };
    // Ordered by tile, so the objects come out in the same order every run.
    std::map<int, Tile> byTile;
    for (const PropPlacement& prop : island_->props()) {
        Tile& t = byTile[tileOf(prop.position.x, prop.position.z)];
        if (buildRender) PropModels::AppendModel(*t.mesh, prop);
        if (buildPhysics) PropModels::AppendCollision(t.collision, prop);
    }
    if (buildPhysics)
        for (const TreeInstance& tree : island_->trees()) PropModels::AppendTrunk(byTile[tileOf(tree.position.x, tree.position.z)].collision, tree);
    if (buildRender)
        for (const RoadPath& path : island_->roads().paths()) {
            float along = 0.0f;
            for (size_t k = 0; k < path.segmentCount(); ++k) {
                const size_t k1 = (k + 1) % path.centre.size();
                const Vector3 mid = (path.centre[k] + path.centre[k1]) * 0.5f;
                RoadSegment(byTile[tileOf(mid.x, mid.z)], path, k, k1, along);
                along += std::hypot(path.centre[k1].x - path.centre[k].x, path.centre[k1].z - path.centre[k].z);
            }
        }

    GameObject* scenery = GameObject::Create("Scenery", root->transform());
    scenery->setLayer(kGroundLayer);
    auto material = std::make_shared<talon::Material>("Scenery", talon::ShaderKind::Lit);
    auto trackMaterial = std::make_shared<talon::Material>("Tracks", talon::ShaderKind::Lit);
    trackMaterial->mainTexture = talon::Resources::Load<talon::Texture>("proc/track");
    for (auto& [index, tile] : byTile) {
        GameObject* o = GameObject::Create("Tile " + std::to_string(index % tiles) + " " + std::to_string(index / tiles), scenery->transform());
        o->setLayer(kGroundLayer);
        if (buildRender && !tile.mesh->vertices.empty()) {
            // Grown part by part, the arrays hold up to twice what they use, for the whole run.
            Mesh& m = *tile.mesh;
            m.vertices.shrink_to_fit();
            m.normals.shrink_to_fit();
            // The scenery's material has no texture: its texture coordinates are never read.
            std::vector<talon::Vector2>().swap(m.uv);
            m.colors.shrink_to_fit();
            m.triangles.shrink_to_fit();
            tile.mesh->name = o->name();
            tile.mesh->RecalculateBounds();
            tile.mesh->MarkChanged();
            o->AddComponent<talon::MeshFilter>()->setSharedMesh(tile.mesh);
            o->AddComponent<talon::MeshRenderer>()->setSharedMaterial(material);
        }
        if (buildRender && !tile.roads->vertices.empty()) {
            std::vector<talon::Vector2>().swap(tile.roads->uv);  // the scenery's material has no texture
            AddFlatGroundPart(*o, "Roads", "roads", tile.roads, material);
        }
        // A second material, so a child of its own.
        if (buildRender && !tile.tracks->vertices.empty()) AddFlatGroundPart(*o, "Tracks", "tracks", tile.tracks, trackMaterial);
        if (buildPhysics && !tile.collision.empty()) {
            tile.collision.vertices.shrink_to_fit();
            tile.collision.triangles.shrink_to_fit();
            auto* collider = o->AddComponent<talon::MeshCollider>();
            collider->SetMesh(std::move(tile.collision.vertices), std::move(tile.collision.triangles));
            // Its tree of triangles is built meanwhile, while the rest of the scene loads.
            collider->PrepareShapeInBackground();
        }
    }
}
