/*
 * Draws a height-grid ground in square chunks, each at a detail level picked by projected error,
 * with its trees and grass, and answers height queries about it. rebuild() cuts the grid into
 * chunks and sorts the trees into them when the data's version differs from the built one;
 * Collect() then culls chunks, builds the meshes it needs and hands the draws to the list.
 * CollectShadowCasters() gathers trees seen along the light and fills the footprints, which must
 * be complete before a Collect() whose view carries them. Chunks, meshes and batches are kept
 * between frames. Their positions are relative to the terrain's position, which is added without
 * rotation or scale.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneList.h"
#include "engine/render/SceneRenderers.h"
#include "engine/core/ParallelFor.h"

namespace talon {
namespace {

// Each level doubles the step between samples, so six levels give steps of 1, 2, 4, 8, 16 and 32
// cells.
constexpr int kMaxLevels = 6;
constexpr float kUvTile = 8.0f;  // world units per repeat of the ground detail texture
// Cells a side of the blocks of ground tested against the sun's shadows near the camera: the
// quads over blocks some caster may shade take the shadow look-up, the rest of the chunk is
// drawn without it. One cell: at full detail exactly the quads the shadows may reach.
constexpr int kShadowBlockCells = 1;

// The casts let negative cells wrap as unsigned numbers, which is well defined. The same cell and
// salt give the same value on every call, which lets collectGrass() regrow identical tufts; a
// different salt gives an unrelated value for the same cell.
uint32_t cellHash(int x, int z, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(z) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
}
// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends reachable.
float unitHash(int x, int z, uint32_t salt) { return static_cast<float>(cellHash(x, z, salt) & 0xffff) / 65535.0f; }

// Clamping the point into the box gives the box's nearest point, so a point inside the box has
// distance 0.
float distanceToBox(const Vector3& p, const Bounds& b) {
    Vector3 q = glm::clamp(p, b.min, b.max);
    return glm::length(p - q);
}

// A tree sprite: a unit quad standing on y = 0, facing -z (the shader turns it to the camera).
std::shared_ptr<Mesh> makeBillboardQuad() {
    auto m = std::make_shared<Mesh>("tree-billboard");
    m->vertices = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 1, 0}, {-0.5f, 1, 0}};
    m->normals.assign(4, Vector3(0, 0, -1));
    m->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // picture rows run top-down
    // Wound so that the edges' cross product points to -z, the same way as the normals.
    m->triangles = {0, 2, 1, 0, 3, 2};
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
}

// Two crossed upright quads; uv.y grows towards the tips (the shader sways by it).
std::shared_ptr<Mesh> makeGrassTuft() {
    auto m = std::make_shared<Mesh>("grass-tuft");
    for (int q = 0; q < 2; ++q) {
        float a = q * 1.5707963f;
        Vector3 side(std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f);
        // Taken before the quad's corners are appended, so the second quad's indices start at 4
        // and not at 0.
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {-side, side, side + Vector3(0, 1, 0), -side + Vector3(0, 1, 0)});
        m->uv.insert(m->uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        m->triangles.insert(m->triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    // Both quads share one upward normal instead of their own facing, so neither quad is lit
    // differently from the other because of its direction.
    m->normals.assign(m->vertices.size(), Vector3(0, 1, 0));
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
}

}  // namespace

// Removes the terrain here as well as in OnDisable(): the list holds raw pointers and must not
// keep one to a destroyed object.
Terrain::~Terrain() { SceneList<Terrain>::Remove(this); }
void Terrain::OnEnable() { SceneList<Terrain>::Add(this); }
void Terrain::OnDisable() { SceneList<Terrain>::Remove(this); }

// The first enabled terrain in list order, or null when there is none.
Terrain* Terrain::activeTerrain() {
    for (Terrain* t : SceneList<Terrain>::items())
        if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Hands out the list itself by reference, without the isActiveAndEnabled() check that
// activeTerrain() makes.
const std::vector<Terrain*>& Terrain::activeTerrains() { return SceneList<Terrain>::items(); }

void Terrain::Awake() { applyGenerate(); }

// Makes ground from the recipe only when no data has been set, so data assigned before Awake()
// wins. A resolution under 2 has no complete cell and stands for no recipe.
void Terrain::applyGenerate() {
    if (generate.resolution < 2 || data_) return;
    const uint32_t seed = static_cast<uint32_t>(generate.seed);
    auto data = TerrainData::MakeRolling(generate.resolution, generate.size, seed, generate.hills);
    // The offset keeps the trees from drawing on the same seed as the hills, while the whole
    // terrain still follows from the recipe's one seed.
    if (generate.trees > 0) data->ScatterTrees(generate.trees, seed + 17, 1.0f);
    if (generate.grass > 0) data->FillGrass(64, generate.grass);
    setTerrainData(data);
}

Json FieldCodec<TerrainRecipe>::Write(const TerrainRecipe& r) {
    return Json{{"resolution", r.resolution}, {"size", FieldCodec<Vector3>::Write(r.size)}, {"seed", r.seed},
                {"hills", r.hills}, {"trees", r.trees}, {"grass", r.grass}};
}

// Keys that are absent leave the recipe's value as it was, except `hills`, which falls back to the
// height of `size`.
void FieldCodec<TerrainRecipe>::Read(const Json& json, TerrainRecipe& r, LoadContext*) {
    if (!json.is_object()) return;
    if (json.contains("size")) FieldCodec<Vector3>::Read(json["size"], r.size, nullptr);
    if (json.contains("resolution")) FieldCodec<int>::Read(json["resolution"], r.resolution, nullptr);
    if (json.contains("seed")) FieldCodec<int>::Read(json["seed"], r.seed, nullptr);
    // Has to stand after `size` is read and before `hills` is: a recipe with a size.y of 40 and no
    // `hills` gets 40, while an explicit `hills` replaces it.
    r.hills = r.size.y;
    if (json.contains("hills")) FieldCodec<float>::Read(json["hills"], r.hills, nullptr);
    if (json.contains("trees")) FieldCodec<int>::Read(json["trees"], r.trees, nullptr);
    if (json.contains("grass")) FieldCodec<float>::Read(json["grass"], r.grass, nullptr);
    // A height grid is resolution squared floats: keep data from asking for gigabytes.
    r.resolution = std::clamp(r.resolution, 0, 4097);
    // A negative count becomes 0, which applyGenerate() takes as no trees.
    r.trees = std::clamp(r.trees, 0, 200000);
}

// Versions are compared by number alone, so the reset to 0 makes a new object get rebuilt even
// when its version equals the old one's. The grass distance of -1 matches no radius that
// collectGrass() works with, which forces a re-seed.
void Terrain::setTerrainData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    builtVersion_ = 0;
    grassBuiltDistance_ = -1.0f;
}

Vector3 Terrain::GetPosition() const { return transform()->position(); }

// Without data the answer is a plain 0, not the height of the terrain's position.
float Terrain::SampleHeight(const Vector3& world) const {
    if (!data_) return 0.0f;
    Vector3 origin = GetPosition();
    return origin.y + data_->SampleHeight(world.x - origin.x, world.z - origin.z);
}

// Walks the line and reports true at the first sample where the ground is above it. The first
// sample is one cell from `from` and the last two cells are skipped, so a line of three cells or
// less is never hidden.
bool Terrain::HidesLine(const Vector3& from, const Vector3& to) const {
    if (!data_) return false;
    const Vector3 origin = GetPosition();
    const Vector3 size = data_->size();
    const float length = glm::length(to - from);
    // Written as a negation so that a NaN length is turned away along with a zero one, before the
    // division below.
    if (!(length > 0.0f)) return false;
    const Vector3 direction = (to - from) / length;
    const float cell = data_->cellSize();
    // Steps grow with the distance: what hides a far point is a hill, not one cell's bump.
    // The last cells before `to` are left out: a lamp just over the ground is not hidden by
    // the ground it stands on.
    const float end = length - 2.0f * cell;
    // The step is one cell up to a distance of 50 cells and 2% of the distance after that: with
    // cells of 1 unit, the step at 200 units is 4.
    for (float t = cell; t < end; t += std::max(cell, t * 0.02f)) {
        const Vector3 p = from + direction * t;
        const float lx = p.x - origin.x, lz = p.z - origin.z;
        // Being outside on one axis ends the walk only if the line does not head back on that
        // axis. A line running parallel to the edge outside it also counts as gone, as it can
        // never come in.
        const bool leftX = (lx < 0.0f && direction.x <= 0.0f) || (lx > size.x && direction.x >= 0.0f);
        const bool leftZ = (lz < 0.0f && direction.z <= 0.0f) || (lz > size.z && direction.z >= 0.0f);
        if (leftX || leftZ) break;  // off the ground and going further off
        // Still off the ground but heading towards it: there is no height to compare here, so go
        // on to the next sample.
        if (lx < 0.0f || lz < 0.0f || lx > size.x || lz > size.z) continue;
        if (origin.y + data_->SampleHeight(lx, lz) > p.y) return true;
    }
    return false;
}

// The largest height difference between the chunk's samples and the surface left when only every
// `step`-th sample is kept. rebuild() calls it with steps that divide both sides of the chunk, so
// the coarse grid ends exactly on the chunk's edge.
float Terrain::levelError(const Chunk& c, int step) const {
    if (step == 1) return 0.0f;
    // A chunk's samples all lie inside the grid: read them straight from the heights (this
    // runs over every sample once a level, for every chunk, before the first frame).
    const TerrainData& data = *data_;  // the const heights(): the other makes them its own
    const std::vector<float>& heights = data.heights();
    const size_t row = static_cast<size_t>(data.resolution());
    const float* origin = heights.data() + static_cast<size_t>(c.z0) * row + static_cast<size_t>(c.x0);
    float worst = 0.0f;
    for (int z = 0; z <= c.cellsZ; ++z) {
        // The coarse rows on either side of z: with step 4 and z = 6 they are 4 and 8, and tz is
        // 0.5. On the last row both are the same, and tz stays 0 instead of dividing by zero.
        const int gz = (z / step) * step, gz1 = std::min(gz + step, c.cellsZ);
        const float tz = gz1 > gz ? static_cast<float>(z - gz) / (gz1 - gz) : 0.0f;
        const float* near = origin + static_cast<size_t>(gz) * row;
        const float* far = origin + static_cast<size_t>(gz1) * row;
        const float* here = origin + static_cast<size_t>(z) * row;
        for (int x = 0; x <= c.cellsX; ++x) {
            const int gx = (x / step) * step, gx1 = std::min(gx + step, c.cellsX);
            const float tx = gx1 > gx ? static_cast<float>(x - gx) / (gx1 - gx) : 0.0f;
            // Blends along x on both coarse rows, then between the rows. At a sample the coarse
            // grid keeps, the weights pick that sample alone and the difference is 0.
            const float coarse = (near[gx] * (1 - tx) + near[gx1] * tx) * (1 - tz) + (far[gx] * (1 - tx) + far[gx1] * tx) * tz;
            worst = std::max(worst, std::fabs(coarse - here[x]));
        }
    }
    return worst;
}

// Needs data_ to be set, which its callers check. Chunks are stored row by row with x running
// fastest, so chunk (cx, cz) is at cz * chunksPerRow_ + cx; the height queries index them that
// way. Clearing chunks_ also drops every chunk mesh and split part built from the old heights.
void Terrain::rebuild() {
    chunks_.clear();
    builtVersion_ = data_->version();
    const int cells = data_->resolution() - 1;
    // The largest power of two not above chunkCells, so that the doubling steps divide a full
    // chunk evenly: 48 gives 32, and zero or less gives 1.
    int size = 1;
    while (size * 2 <= std::max(1, chunkCells)) size *= 2;
    const float cell = data_->cellSize();
    chunkSize_ = size;
    // Rounded up to count a partial last chunk: 100 cells in chunks of 32 make 4 a row, the last
    // one 4 cells wide.
    chunksPerRow_ = (cells + size - 1) / size;
    for (int z0 = 0; z0 < cells; z0 += size)
        for (int x0 = 0; x0 < cells; x0 += size) {
            Chunk c;
            c.x0 = x0;
            c.z0 = z0;
            c.cellsX = std::min(size, cells - x0);  // the last row and column may be narrower
            c.cellsZ = std::min(size, cells - z0);
            chunks_.push_back(std::move(c));
        }
    // Each chunk's bounds and level errors read the heights only: worked out side by side.
    ParallelFor(chunks_.size(), [&](size_t i) {
        // Each task writes only its own chunk and the vector is not resized meanwhile, so the
        // tasks need no lock.
        Chunk& c = chunks_[i];
        for (int z = 0; z <= c.cellsZ; ++z)
            for (int x = 0; x <= c.cellsX; ++x)
                c.bounds.Encapsulate(Vector3((c.x0 + x) * cell, data_->height(c.x0 + x, c.z0 + z), (c.z0 + z) * cell));
        // Stops at the first step that does not divide both sides. A chunk of 32 by 32 gets six
        // levels, one of 4 by 32 gets three (1, 2, 4), and one 3 cells wide gets only full detail.
        // Step 1 passes for every chunk, so level 0 is there in each.
        for (int level = 0, step = 1; level < kMaxLevels && step <= std::min(c.cellsX, c.cellsZ) &&
                                      c.cellsX % step == 0 && c.cellsZ % step == 0;
             ++level, step *= 2)
            c.levelError.push_back(levelError(c, step));
        // One empty slot a level; Collect() builds a mesh the first time its level is drawn.
        c.levels.resize(c.levelError.size());
    });
    const float treeCell = cell * size;
    for (size_t i = 0; i < data_->treeInstances.size(); ++i) {
        const Vector3& p = data_->treeInstances[i].position;
        // The clamp puts a tree standing outside the grid into the nearest edge chunk, so that it
        // is still drawn instead of lost.
        int cx = std::clamp(static_cast<int>(p.x / treeCell), 0, (cells - 1) / size);
        int cz = std::clamp(static_cast<int>(p.z / treeCell), 0, (cells - 1) / size);
        size_t index = static_cast<size_t>(cz) * ((cells + size - 1) / size) + cx;
        if (index < chunks_.size()) chunks_[index].treeIndices.push_back(static_cast<int>(i));
    }
    billboardMaterials_.clear();
    billboardFadeMaterials_.clear();
    meshFadeMaterials_.clear();
    // Trees in the cross-fade band get materials of their own that honour the fade, so
    // the rest keep shaders without discards (cheaper on software renderers).
    for (const auto& proto : data_->treePrototypes) {
        auto m = std::make_shared<Material>("Tree billboard " + proto.name, ShaderKind::Billboard);
        m->blend = BlendMode::Cutout;
        m->mainTexture = proto.billboard;
        m->useVertexColors = true;
        billboardMaterials_.push_back(m);
        // Copied once the blend, texture and vertex colours are set, so the fading twin differs
        // only in ditherFade. One material of each kind is added per prototype, which lets
        // collectTrees() use the prototype's index for all of them.
        auto fading = std::make_shared<Material>(*m);
        fading->ditherFade = true;
        billboardFadeMaterials_.push_back(fading);
        // A copy, so that switching the fade on does not touch the material shared with the
        // unfaded trees. Later edits to the prototype's own material fields reach the copy at the
        // next rebuild.
        auto meshFade = std::make_shared<Material>(proto.material ? *proto.material : *Material::Default());
        meshFade->ditherFade = true;
        meshFadeMaterials_.push_back(meshFade);
    }
}

// Vertices are relative to the terrain's position, which Collect() adds through the model matrix.
// The index order is relied on by splitChunk(): six indices for each quad, row by row, then the
// skirts.
std::shared_ptr<Mesh> Terrain::buildChunkMesh(const Chunk& c, int level) const {
    const int step = 1 << level;
    // Samples a side, one more than quads: 32 cells at level 2 have step 4, so 9 samples and 8
    // quads.
    const int n = c.cellsX / step + 1, m = c.cellsZ / step + 1;
    const float cell = data_->cellSize();
    auto mesh = std::make_shared<Mesh>("terrain chunk");
    mesh->vertices.reserve(static_cast<size_t>(n) * m + 2 * (n + m));
    for (int z = 0; z < m; ++z)
        for (int x = 0; x < n; ++x) {
            int sx = c.x0 + x * step, sz = c.z0 + z * step;
            Vector3 p(sx * cell, data_->height(sx, sz), sz * cell);
            mesh->vertices.push_back(p);
            // Taken from the terrain data and not from the coarse triangles, so a sample shared by
            // two chunks or two levels has the same normal in each and shows no seam in the
            // lighting.
            mesh->normals.push_back(data_->Normal(p.x, p.z));
            mesh->uv.push_back(Vector2(p.x, p.z) / kUvTile);
            mesh->colors.push_back(data_->ColorAt(sx, sz));
        }
    for (int z = 0; z + 1 < m; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            uint32_t a = z * n + x, b = a + 1, d = a + n, e = d + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, d, e, a, e, b});
        }
    // Comes before the skirts are added, as their triangles face both ways on purpose.
    OrientTriangles(*mesh);
    // Skirts hang from the edges so neighbours at other detail levels show no cracks.
    float depth = (c.levelError.empty() ? 0.0f : c.levelError.back()) + cell;
    // Walks one edge from vertex `from` in jumps of `stride`, hangs a copy of each vertex `depth`
    // lower and joins the two rows. The depth is the chunk's coarsest error plus one cell,
    // whatever level is built: an error of 1.5 with cells of 2 gives 3.5.
    auto skirt = [&](uint32_t from, uint32_t stride, int count) {
        uint32_t first = static_cast<uint32_t>(mesh->vertices.size());
        for (int i = 0; i < count; ++i) {
            uint32_t src = from + i * stride;
            mesh->vertices.push_back(mesh->vertices[src] - Vector3(0, depth, 0));
            mesh->normals.push_back(mesh->normals[src]);
            mesh->uv.push_back(mesh->uv[src]);
            mesh->colors.push_back(mesh->colors[src]);
        }
        for (int i = 0; i + 1 < count; ++i) {
            uint32_t a = from + i * stride, b = from + (i + 1) * stride, a2 = first + i, b2 = first + i + 1;
            // Both windings: a skirt is seen from outside whichever edge it hangs from.
            mesh->triangles.insert(mesh->triangles.end(), {a, b, b2, a, b2, a2, a, b2, b, a, a2, b2});
        }
    };
    // The four edges: first row, last row, first column, last column. In a grid of 9 by 9 the last
    // row starts at vertex 72 with stride 1, and the last column at vertex 8 with stride 9.
    skirt(0, 1, n);
    skirt(static_cast<uint32_t>((m - 1) * n), 1, n);
    skirt(0, static_cast<uint32_t>(n), m);
    skirt(static_cast<uint32_t>(n - 1), static_cast<uint32_t>(n), m);
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// Gives a lower bound, not the exact minimum: the lowest sample of every chunk the rectangle
// touches, even if that sample lies outside the rectangle. On false `lowest` is left untouched.
bool Terrain::LowestDrawnHeight(float x0, float z0, float x1, float z1, float& lowest) const {
    if (!drawnGroundKnown()) return false;
    const Vector3 origin = GetPosition();
    const float cell = data_->cellSize(), span = cell * (data_->resolution() - 1);
    const float lx0 = x0 - origin.x, lx1 = x1 - origin.x, lz0 = z0 - origin.z, lz1 = z1 - origin.z;
    // The whole rectangle must lie on the ground with its corners in order; a single point will
    // do. The negated form also refuses NaN.
    if (!(lx0 >= 0.0f && lz0 >= 0.0f && lx1 <= span && lz1 <= span && lx0 <= lx1 && lz0 <= lz1)) return false;
    // Every detail level of a chunk interpolates the chunk's own samples: it never dips
    // below the lowest of them.
    const float chunkSpan = cell * chunkSize_;
    const int last = chunksPerRow_ - 1;
    // A coordinate on the far edge divides to one chunk too many: with a span of 64 and chunks of
    // 32 it gives 2, which the clamp brings back to 1.
    const int cx0 = std::clamp(static_cast<int>(lx0 / chunkSpan), 0, last), cx1 = std::clamp(static_cast<int>(lx1 / chunkSpan), 0, last);
    const int cz0 = std::clamp(static_cast<int>(lz0 / chunkSpan), 0, last), cz1 = std::clamp(static_cast<int>(lz1 / chunkSpan), 0, last);
    lowest = std::numeric_limits<float>::infinity();
    for (int cz = cz0; cz <= cz1; ++cz)
        for (int cx = cx0; cx <= cx1; ++cx) lowest = std::min(lowest, chunks_[static_cast<size_t>(cz) * chunksPerRow_ + cx].bounds.min.y);
    lowest += origin.y;
    return true;
}

// Gives an upper bound for the drawn surface within `radius` of a point, by taking the samples
// that the triangles there may hang from. The point must be on the ground, but the circle round it
// may run over the edge. On false `highest` is left untouched.
bool Terrain::HighestDrawnHeightNear(float x, float z, float radius, float& highest) const {
    if (!drawnGroundKnown()) return false;
    const Vector3 origin = GetPosition();
    const float cell = data_->cellSize();
    const int cells = data_->resolution() - 1;
    const float lx = x - origin.x, lz = z - origin.z;
    if (!(lx >= 0.0f && lz >= 0.0f && lx <= cell * cells && lz <= cell * cells)) return false;
    radius = std::max(radius, 0.0f);
    // Rounded outwards to whole samples: with cells of 2, a point at 10 and a radius of 3, the
    // range 3.5 to 6.5 becomes samples 3 to 7.
    const int sx0 = std::max(0, static_cast<int>(std::floor((lx - radius) / cell)));
    const int sx1 = std::min(cells, static_cast<int>(std::ceil((lx + radius) / cell)));
    const int sz0 = std::max(0, static_cast<int>(std::floor((lz - radius) / cell)));
    const int sz1 = std::min(cells, static_cast<int>(std::ceil((lz + radius) / cell)));
    highest = -std::numeric_limits<float>::infinity();
    const int last = chunksPerRow_ - 1;
    // A sample on the far edge divides to one chunk past the last, hence the min.
    for (int cz = std::min(sz0 / chunkSize_, last); cz <= std::min(sz1 / chunkSize_, last); ++cz)
        for (int cx = std::min(sx0 / chunkSize_, last); cx <= std::min(sx1 / chunkSize_, last); ++cx) {
            const size_t index = static_cast<size_t>(cz) * chunksPerRow_ + cx;
            const Chunk& c = chunks_[index];
            // Up to the detail level drawn last (any, when the chunk was not drawn): a
            // coarse cell's surface stays under the highest of its corner samples.
            const int drawn = index < lastLevels_.size() ? lastLevels_[index] : -1;
            // lastLevels_ tells of the latest Collect() that got as far as the chunks. It is -1
            // for a chunk whose ground was not drawn then, and every level is searched.
            const int levels = drawn >= 0 ? drawn + 1 : static_cast<int>(c.levelError.size());
            for (int level = 0; level < std::max(levels, 1); ++level) {
                const int step = 1 << level;
                // Starts at the coarse sample at or before the range, and the loops below run on
                // to the one at or after it. With step 4, samples 5 to 7 lie in a quad whose
                // corners are 4 and 8, and both are looked at.
                const int ax = std::clamp((sx0 - c.x0) / step * step, 0, c.cellsX), bx = std::clamp(sx1 - c.x0, 0, c.cellsX);
                const int az = std::clamp((sz0 - c.z0) / step * step, 0, c.cellsZ), bz = std::clamp(sz1 - c.z0, 0, c.cellsZ);
                for (int gz = az; gz <= std::min(c.cellsZ, bz + step - 1); gz += step)
                    for (int gx = ax; gx <= std::min(c.cellsX, bx + step - 1); gx += step)
                        highest = std::max(highest, data_->height(c.x0 + gx, c.z0 + gz));
            }
        }
    highest += origin.y;
    return true;
}

int Terrain::chooseLevel(const Chunk& c, const CameraView& view, float distance) const {
    // The coarsest level whose height error, projected at this distance, stays within the
    // allowed pixel error.
    float pixelsPerUnit = view.pixelHeight / (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
    int chosen = 0;
    // Level 0 has no error and is the fallback, so the search starts at 1. It ends at the first
    // level that fails, even if a coarser one would pass.
    for (int level = 1; level < static_cast<int>(c.levelError.size()); ++level) {
        // With 1080 pixels and a 60 degree view one unit spans about 935 pixels at distance 1. An
        // error of 0.5 is then about 4.7 pixels at 100 units and 5.2 at 90, so an allowance of 5
        // accepts the level only at the farther one. Distances under 1 count as 1, which avoids
        // dividing by zero inside the box.
        float screenError = c.levelError[level] * pixelsPerUnit / std::max(distance, 1.0f);
        if (screenError <= std::max(heightmapPixelError, 0.0f)) chosen = level;
        else break;
    }
    return chosen;
}

void Terrain::Collect(const CameraView& view, DrawList& list) {
    if (!data_ || !view.SeesLayer(gameObject()->layer())) return;
    // Must come before anything that uses chunks_, as new data may change their number.
    if (builtVersion_ != data_->version()) rebuild();
    if (!material && !defaultMaterial_) {
        defaultMaterial_ = std::make_shared<Material>("Terrain", ShaderKind::Terrain);
        defaultMaterial_->mainTexture = Resources::Load<Texture>("proc/ground");
    }
    const Material& ground = material ? *material : *defaultMaterial_;
    const Vector3 origin = GetPosition();
    const Matrix4 model = glm::translate(Matrix4(1.0f), origin);
    lastLevels_.assign(chunks_.size(), -1);
    // Points into chunks_, which holds for this call because nothing below rebuilds.
    std::vector<const Chunk*> visible;
    for (size_t i = 0; i < chunks_.size(); ++i) {
        Chunk& c = chunks_[i];
        Bounds world{c.bounds.min + origin, c.bounds.max + origin, true};
        float distance = distanceToBox(view.position, world);
        Bounds withTrees = world;
        // Headroom for the trees, which the chunk's bounds leave out: their crowns can be in view
        // while the ground under them is not.
        withTrees.max.y += 20.0f;
        if (distance > view.farClip || !view.frustum.Intersects(withTrees)) continue;
        visible.push_back(&c);
        // The chunk is already listed for its trees; from here on only the ground counts, tested
        // with its own box.
        if (!view.frustum.Intersects(world)) continue;
        int level = chooseLevel(c, view, distance);
        if (!c.levels[level]) c.levels[level] = buildChunkMesh(c, level);
        lastLevels_[i] = level;
        InstanceData instance;
        instance.model = model;
        // True means the chunk has been added already, whole or in two parts; adding it again
        // would draw it twice.
        if (view.shadowFootprints && collectAroundShadows(c, level, view, ground, instance, distance, list)) continue;
        list.Add(*c.levels[level], ground, instance, distance);
    }
    if (drawTreesAndFoliage) {
        collectTrees(view, list, visible);
        collectGrass(view, list);
    }
}

// Draws the chunk so that only the quads a caster may shade take the shadow look-up. False means
// that nothing was added and Collect() should draw the chunk as usual. The level's mesh must have
// been built before.
bool Terrain::collectAroundShadows(Chunk& c, int level, const CameraView& view, const Material& ground,
                                   const InstanceData& instance, float distance, DrawList& list) {
    constexpr int kBlock = kShadowBlockCells;
    if (c.cellsX % kBlock != 0 || c.cellsZ % kBlock != 0) return false;
    const Vector3 origin = GetPosition();
    // Tests a box against the sphere round shadowCentre by the distance to the box's nearest
    // point.
    auto reachesRegion = [&](const Bounds& local) {
        const Vector3 nearest = glm::clamp(view.shadowCentre, local.min + origin, local.max + origin);
        return glm::length(nearest - view.shadowCentre) <= view.shadowRadius;
    };
    // Wholly outside the region the backend already draws the chunk without the look-up.
    if (!reachesRegion(c.bounds)) return false;
    const float cell = data_->cellSize(), block = cell * kBlock;
    const Vector3 centre = view.shadowCentre - origin;
    // The blocks of this chunk that the region spans on one axis. With blocks of 2 units, a centre
    // at 50, a radius of 20 and a chunk of 16 blocks starting at cell 8, the range 7 to 27 becomes
    // 7 to 15. The clamp leaves at least one block, so each block is tested against the sphere
    // again below.
    auto blockRange = [&](float at, int first, int blocks) {
        const float from = (at - view.shadowRadius) / block - static_cast<float>(first) / kBlock;
        const float to = (at + view.shadowRadius) / block - static_cast<float>(first) / kBlock;
        return std::pair<int, int>(std::clamp(static_cast<int>(std::floor(from)), 0, blocks - 1),
                                   std::clamp(static_cast<int>(std::floor(to)), 0, blocks - 1));
    };
    const auto [bx0, bx1] = blockRange(centre.x, c.x0, c.cellsX / kBlock);
    const auto [bz0, bz1] = blockRange(centre.z, c.z0, c.cellsZ / kBlock);
    shadedBlocks_.clear();
    for (int bz = bz0; bz <= bz1; ++bz)
        for (int bx = bx0; bx <= bx1; ++bx) {
            // The box comes from the full-detail samples whatever level is drawn, including those
            // on the block's far edges, which it shares with its neighbours.
            Bounds local;
            for (int z = bz * kBlock; z <= (bz + 1) * kBlock; ++z)
                for (int x = bx * kBlock; x <= (bx + 1) * kBlock; ++x)
                    local.Encapsulate(Vector3((c.x0 + x) * cell, data_->height(c.x0 + x, c.z0 + z), (c.z0 + z) * cell));
            if (reachesRegion(local) && view.shadowFootprints->MayShade({local.min + origin, local.max + origin, true}))
                shadedBlocks_.emplace_back(bx, bz);
        }
    InstanceData sunlit = instance;
    sunlit.params.w = 1.0f;  // takes no shadows
    // No caster reaches the chunk, so the whole mesh goes out in one draw without the look-up.
    if (shadedBlocks_.empty()) {
        list.Add(*c.levels[level], ground, sunlit, distance);
        return true;
    }
    const int step = 1 << level;
    const int quadsX = c.cellsX / step, quadsZ = c.cellsZ / step;
    // A quad takes the look-up when a caster may shade any block under it.
    quadMask_.assign(static_cast<size_t>(quadsX) * quadsZ, 0);
    // Maps cells to quads of the drawn level. With one-cell blocks at step 4, block 5 falls in
    // quad 1; at step 1 it is quad 5. Several blocks may mark the same quad.
    for (const auto& [bx, bz] : shadedBlocks_)
        for (int qz = bz * kBlock / step; qz <= ((bz + 1) * kBlock - 1) / step; ++qz)
            for (int qx = bx * kBlock / step; qx <= ((bx + 1) * kBlock - 1) / step; ++qx)
                quadMask_[static_cast<size_t>(qz) * quadsX + qx] = 1;
    // With every quad marked, a split would only leave the skirts in the second draw, so the whole
    // mesh is used.
    if (std::count(quadMask_.begin(), quadMask_.end(), uint8_t{1}) == static_cast<long>(quadMask_.size())) {
        list.Add(*c.levels[level], ground, instance, distance);
        return true;
    }
    // The parts are kept while level and mask stay the same, so a frame that changes neither
    // uploads no new indices from here.
    if (c.splitLevel != level || c.splitMask != quadMask_) splitChunk(c, level, quadMask_);
    list.Add(*c.shaded, ground, instance, distance);
    list.Add(*c.sunlit, ground, sunlit, distance);
    return true;
}

// Shares out the triangles of the level's mesh between two meshes. The caller has ruled out masks
// that are all 0 or all 1, so both parts get at least one quad and the shaded bounds are never
// empty.
void Terrain::splitChunk(Chunk& c, int level, const std::vector<uint8_t>& quadMask) const {
    const Mesh& whole = *c.levels[level];
    if (!c.shaded) {
        c.shaded = std::make_shared<Mesh>("terrain chunk, shaded part");
        c.sunlit = std::make_shared<Mesh>("terrain chunk, sunlit part");
    }
    // Both parts carry all the level's vertices and differ only in their indices, so a new mask at
    // the same level copies no vertices. This holds because a level's mesh is not changed once it
    // is built.
    if (c.splitLevel != level) {
        for (Mesh* part : {c.shaded.get(), c.sunlit.get()}) {
            part->vertices = whole.vertices;
            part->normals = whole.normals;
            part->uv = whole.uv;
            part->colors = whole.colors;
        }
    }
    c.shaded->triangles.clear();
    c.sunlit->triangles.clear();
    // The grid's quads come first, row by row, two triangles each; the skirts follow.
    const size_t gridIndices = quadMask.size() * 6;
    Bounds shadedBounds;
    for (size_t q = 0; q < quadMask.size(); ++q) {
        Mesh& part = quadMask[q] ? *c.shaded : *c.sunlit;
        const auto first = whole.triangles.begin() + static_cast<long>(q * 6);
        part.triangles.insert(part.triangles.end(), first, first + 6);
        if (quadMask[q])
            for (auto k = first; k != first + 6; ++k) shadedBounds.Encapsulate(whole.vertices[*k]);
    }
    // The skirts go whole to the sunlit part, whichever quads they hang from.
    c.sunlit->triangles.insert(c.sunlit->triangles.end(), whole.triangles.begin() + static_cast<long>(gridIndices), whole.triangles.end());
    // The shaded part gets a box round its own quads only, since its vertex array covers the whole
    // chunk. The sunlit part keeps the whole box because it holds the skirts of all four edges.
    c.shaded->setBounds(shadedBounds);
    c.sunlit->setBounds(whole.bounds());
    c.shaded->MarkChanged();
    c.sunlit->MarkChanged();
    c.splitLevel = level;
    c.splitMask = quadMask;
}

// Sorts the trees of the visible chunks into four batches per prototype: plain and fading meshes,
// plain and fading billboards. A tree in the cross-fade band goes into both fading ones.
void Terrain::collectTrees(const CameraView& view, DrawList& list, const std::vector<const Chunk*>& visible) {
    const auto& protos = data_->treePrototypes;
    if (protos.empty() || treeDistance <= 0) return;
    // The batches are moved from at the end of each call, so clear() brings them back to a known
    // empty state first.
    for (auto* batches : {&treeMeshBatches_, &treeFadeBatches_, &billboardBatches_, &billboardFadeBatches_}) {
        batches->resize(protos.size());
        for (auto& b : *batches) b.clear();
    }
    const Vector3 origin = GetPosition();
    const float fadeStart = std::max(0.0f, treeBillboardDistance);
    const float fadeLength = std::max(0.0f, treeCrossFadeLength);
    for (const Chunk* c : visible)
        for (int index : c->treeIndices) {
            const TreeInstance& t = data_->treeInstances[index];
            if (t.prototypeIndex < 0 || t.prototypeIndex >= static_cast<int>(protos.size())) continue;
            const TreePrototype& proto = protos[t.prototypeIndex];
            Vector3 p = origin + t.position;
            float d = glm::length(p - view.position);
            if (d > treeDistance) continue;
            float height = proto.billboardSize.y * t.heightScale;
            // The sphere sits at half the tree's height with a radius of 0.6 of it: a tree of 10
            // units gets a radius of 6, one unit past its foot and its top.
            if (!view.frustum.ContainsSphere(p + Vector3(0, height * 0.5f, 0), height * 0.6f)) continue;
            // 0 inside the billboard distance, 1 once the cross-fade is done.
            float blend = fadeLength > 0 ? std::clamp((d - fadeStart) / fadeLength, 0.0f, 1.0f) : (d >= fadeStart ? 1.0f : 0.0f);
            // With a billboard distance of 50 and a fade length of 10, a tree at 53 has a blend of
            // 0.3: its mesh is drawn with a share of 0.7 and its billboard with 0.3.
            if (blend < 1.0f && proto.mesh) {
                InstanceData mesh;
                mesh.model = glm::scale(glm::rotate(glm::translate(Matrix4(1.0f), p), glm::radians(t.rotation), Vector3(0, 1, 0)),
                                        Vector3(t.widthScale, t.heightScale, t.widthScale));
                mesh.color = t.color.ToVector4();
                mesh.params = Vector4(1.0f - blend, 0, 0, 0);
                (blend > 0 ? treeFadeBatches_ : treeMeshBatches_)[t.prototypeIndex].push_back(mesh);
            }
            if (blend > 0.0f && proto.billboard) {
                InstanceData board;
                // Leaves out the tree's rotation, as the shader turns the quad to the camera.
                board.model = glm::scale(glm::translate(Matrix4(1.0f), p),
                                         Vector3(proto.billboardSize.x * t.widthScale, height, 1.0f));
                board.color = t.color.ToVector4();
                // The inverted pattern fills exactly the pixels the fading mesh gives up.
                board.params = Vector4(blend, 0, 1, 0);
                (blend < 1 ? billboardFadeBatches_ : billboardBatches_)[t.prototypeIndex].push_back(board);
            }
        }
    if (!billboardMesh_) billboardMesh_ = makeBillboardQuad();
    for (size_t i = 0; i < protos.size(); ++i) {
        const Material& meshMaterial = protos[i].material ? *protos[i].material : *Material::Default();
        // The fading materials are as many as there were prototypes at the last rebuild; the check
        // keeps a longer prototype list from reading past their end.
        if (protos[i].mesh && i < meshFadeMaterials_.size()) {
            list.AddInstances(*protos[i].mesh, meshMaterial, std::move(treeMeshBatches_[i]), 0);
            list.AddInstances(*protos[i].mesh, *meshFadeMaterials_[i], std::move(treeFadeBatches_[i]), 0);
        }
        if (i < billboardFadeMaterials_.size()) {
            list.AddInstances(*billboardMesh_, *billboardMaterials_[i], std::move(billboardBatches_[i]), 0);
            list.AddInstances(*billboardMesh_, *billboardFadeMaterials_[i], std::move(billboardFadeBatches_[i]), 0);
        }
    }
}

// Picks trees by the cascade and not by the camera's view, since a tree out of sight can still
// throw its shadow into it. The mesh is what casts, even for trees that collectTrees() shows as
// billboards.
void Terrain::CollectShadowCasters(const ShadowCascade& cascade, DrawList& list, ShadowFootprints* footprints) {
    if (!data_ || !drawTreesAndFoliage || treeDistance <= 0 || data_->treePrototypes.empty()) return;
    // Repeated from Collect() because this may be the first of the two to run after the data
    // changed.
    if (builtVersion_ != data_->version()) rebuild();
    const auto& protos = data_->treePrototypes;
    shadowBatches_.resize(protos.size());
    for (auto& b : shadowBatches_) b.clear();
    const Vector3 origin = GetPosition();
    for (const Chunk& c : chunks_) {
        if (c.treeIndices.empty()) continue;
        Bounds world{c.bounds.min + origin, c.bounds.max + origin, true};
        world.max.y += 20.0f;
        if (!cascade.MayCast(world.center(), glm::length(world.extents()))) continue;
        for (int index : c.treeIndices) {
            const TreeInstance& t = data_->treeInstances[index];
            if (t.prototypeIndex < 0 || t.prototypeIndex >= static_cast<int>(protos.size()) || !protos[t.prototypeIndex].mesh) continue;
            const Vector3 p = origin + t.position;
            const float height = protos[t.prototypeIndex].billboardSize.y * t.heightScale;
            if (!cascade.MayCast(p + Vector3(0, height * 0.5f, 0), height * 0.6f)) continue;
            InstanceData mesh;
            mesh.model = glm::scale(glm::rotate(glm::translate(Matrix4(1.0f), p), glm::radians(t.rotation), Vector3(0, 1, 0)),
                                    Vector3(t.widthScale, t.heightScale, t.widthScale));
            shadowBatches_[t.prototypeIndex].push_back(mesh);
            // Every tree put into the map must be added here as well: collectAroundShadows() draws
            // ground that meets no footprint without the look-up, and the tree's shadow would be
            // missing there. SwaySpread() supplies the sideways widening for the wind.
            if (footprints) {
                const Mesh& tree = *protos[t.prototypeIndex].mesh;
                footprints->AddMesh(tree, mesh.model, SwaySpread(tree, protos[t.prototypeIndex].material.get()));
            }
        }
    }
    for (size_t i = 0; i < protos.size(); ++i)
        if (protos[i].mesh)
            list.AddInstances(*protos[i].mesh, protos[i].material ? *protos[i].material : *Material::Default(),
                              std::move(shadowBatches_[i]), 0);
}

// Works in two stages: tufts all round the camera are seeded now and then and kept in
// grassInstances_, and each call then passes on the ones in view. Turning the camera therefore
// never re-seeds.
void Terrain::collectGrass(const CameraView& view, DrawList& list) {
    const float radius = detailObjectDistance;
    if (radius <= 0 || detailObjectDensity <= 0 || data_->detailDensity.empty()) return;
    if (!grassMesh_) {
        grassMesh_ = makeGrassTuft();
        grassMaterial_ = std::make_shared<Material>("Grass", ShaderKind::Grass);
        grassMaterial_->blend = BlendMode::Cutout;
    }
    // Set on every call, so a texture changed in the data shows without re-seeding.
    grassMaterial_->mainTexture = data_->grassTexture ? data_->grassTexture : Resources::Load<Texture>("proc/grass-blade");
    const Vector3 origin = GetPosition();
    Vector3 local = view.position - origin;
    // Re-seed the tufts only after the camera moved a tenth of the distance: each tuft
    // belongs to a world cell, so the ones that stay are the same as before.
    if (grassBuiltDistance_ != radius || glm::length(Vector2(local.x - grassCentre_.x, local.z - grassCentre_.z)) > radius * 0.1f) {
        grassInstances_.clear();
        grassCentre_ = local;
        grassBuiltDistance_ = radius;
        // At most about 120 cells across however large the radius is: a radius of 120 gives cells
        // of 2 units, and from 60 down they stay at 1.
        const float cell = std::max(1.0f, radius / 60.0f);
        int cx0 = static_cast<int>(std::floor((local.x - radius) / cell)), cx1 = static_cast<int>(std::ceil((local.x + radius) / cell));
        int cz0 = static_cast<int>(std::floor((local.z - radius) / cell)), cz1 = static_cast<int>(std::ceil((local.z + radius) / cell));
        for (int cz = cz0; cz <= cz1; ++cz)
            for (int cx = cx0; cx <= cx1; ++cx) {
                // One candidate per cell at a hashed point inside it. Each property of a tuft uses
                // a salt of its own; sharing one would tie, say, its height to its place.
                float x = (cx + unitHash(cx, cz, 1)) * cell, z = (cz + unitHash(cx, cz, 2)) * cell;
                if (x < 0 || z < 0 || x > data_->size().x || z > data_->size().z) continue;
                float d = glm::length(Vector2(x - local.x, z - local.z));
                if (d > radius) continue;
                // Keeps a share of the cells equal to the density: at 0.3, about three in ten. As
                // the comparison includes equality, a density of 0 grows nothing.
                if (unitHash(cx, cz, 3) >= data_->DetailDensityAt(x, z) * std::min(detailObjectDensity, 1.0f)) continue;
                InstanceData tuft;
                float h = 0.5f + 0.5f * unitHash(cx, cz, 4);
                tuft.model = glm::scale(glm::rotate(glm::translate(Matrix4(1.0f), origin + Vector3(x, data_->SampleHeight(x, z), z)),
                                                    unitHash(cx, cz, 5) * 3.14159f, Vector3(0, 1, 0)),
                                        Vector3(1.2f * h, h, 1.2f * h));
                Color tint = data_->grassColor * (0.8f + 0.2f * unitHash(cx, cz, 6));
                tuft.color = Vector4(tint.r, tint.g, tint.b, 1);
                // The first value is 1 up to 80% of the radius and falls to 0 at the rim: with a
                // radius of 50 a tuft at 45 gets 0.5. It is measured from the camera's place at
                // seeding time, not on every frame.
                tuft.params = Vector4(std::clamp((radius - d) / (radius * 0.2f), 0.0f, 1.0f), unitHash(cx, cz, 7) * 6.28f, 0, 0);
                grassInstances_.push_back(tuft);
            }
    }
    // A separate copy, because the list takes this vector over while grassInstances_ has to last
    // until the next re-seed.
    std::vector<InstanceData> visible;
    visible.reserve(grassInstances_.size());
    for (const auto& tuft : grassInstances_)
        if (view.frustum.ContainsSphere(Vector3(tuft.model[3]), 1.0f)) visible.push_back(tuft);
    list.AddInstances(*grassMesh_, *grassMaterial_, std::move(visible), 0);
}

// Only settings are registered; chunks, meshes and batches are left out, as rebuild() and the
// collect methods make them again from the data.
TALON_REGISTER(Terrain, TypeBuilder<Terrain>("Terrain")
                            .field("heightmapPixelError", &Terrain::heightmapPixelError)
                            .field("basemapDistance", &Terrain::basemapDistance)
                            .field("treeDistance", &Terrain::treeDistance)
                            .field("treeBillboardDistance", &Terrain::treeBillboardDistance)
                            .field("treeCrossFadeLength", &Terrain::treeCrossFadeLength)
                            .field("treeMaximumFullLODCount", &Terrain::treeMaximumFullLODCount)
                            .field("detailObjectDensity", &Terrain::detailObjectDensity)
                            .field("detailObjectDistance", &Terrain::detailObjectDistance)
                            .field("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage)
                            .field("castShadows", &Terrain::castShadows)
                            .field("chunkCells", &Terrain::chunkCells)
                            .field("material", &Terrain::material)
                            .field("generate", &Terrain::generate));

}  // namespace talon
