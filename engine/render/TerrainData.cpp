/*
 * Keeps a terrain's heights row by row (index z * resolution + x) in a grid that can be shared,
 * and works out height, normal, ground colour and grass density at a point from it. Edits go
 * through ownHeights(), which copies the grid first if someone else may hold it. Changing a height
 * does not raise the version, while taking a shared grid, scattering trees and filling grass do,
 * so whoever edits heights calls MarkChanged() when the batch is done. The generators draw on a
 * hash instead of a random stream, so equal arguments give equal terrain.
 */
#include "engine/render/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Resources.h"
#include "engine/render/Primitives.h"

namespace talon {
namespace {

uint32_t hash3(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// Keeps the low 24 bits, which a float holds exactly, and divides by the largest such value, so
// both 0 and 1 can come out.
float unit(uint32_t h) { return static_cast<float>(h & 0xffffff) / 16777215.0f; }

// Value noise in 0..1: hashes the four lattice corners round the point and blends them. It uses
// floor, not a cast, so negative coordinates also land in the cell below them. The smoothstep
// weights are flat at both ends (0.25 becomes 0.15625), which avoids creases along the lattice
// lines.
float noise2(float x, float z, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float tx = x - x0, tz = z - z0;
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    auto at = [&](int i, int k) { return unit(hash3(static_cast<uint32_t>(i), static_cast<uint32_t>(k), seed)); };
    float a = at(x0, z0), b = at(x0 + 1, z0), c = at(x0, z0 + 1), d = at(x0 + 1, z0 + 1);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

}  // namespace

// At least 2 samples a side keep `resolution_ - 1`, the divisor behind the cell size, above zero.
// `heights_` is read-only by type, so the raw `ownHeights_` alias is the way edits reach the same
// grid.
TerrainData::TerrainData(int resolution, const Vector3& size)
    : resolution_(std::max(2, resolution)), size_(glm::max(size, Vector3(1e-3f))) {
    auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(resolution_) * resolution_, 0.0f);
    ownHeights_ = grid.get();
    heights_ = std::move(grid);
}

// Copy on write. A use count of 1 means no SharedHeights() holder is left, so editing in place
// disturbs nobody. After a copy the other holders keep the old heights, and so does a reference
// taken earlier from heights(), so fetch it again.
void TerrainData::ownHeights() {
    if (ownHeights_ && heights_.use_count() == 1) return;
    auto copy = std::make_shared<std::vector<float>>(*heights_);
    ownHeights_ = copy.get();
    heights_ = std::move(copy);
}

bool TerrainData::ShareHeights(std::shared_ptr<const std::vector<float>> heights) {
    if (!heights || heights->size() != static_cast<size_t>(resolution_) * resolution_) return false;
    heights_ = std::move(heights);
    // Null marks the grid as not ours: the next edit copies it even if the owner has let go by
    // then.
    ownHeights_ = nullptr;
    ++version_;
    return true;
}

float TerrainData::height(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return (*heights_)[static_cast<size_t>(z) * resolution_ + x];
}

// Positions off the grid are ignored here, whereas height() clamps them to the edge.
void TerrainData::setHeight(int x, int z, float h) {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return;
    ownHeights();
    (*ownHeights_)[static_cast<size_t>(z) * resolution_ + x] = h;
}

float TerrainData::SampleHeight(float localX, float localZ) const {
    float fx = std::clamp(localX / cellSize(), 0.0f, static_cast<float>(resolution_ - 1));
    float fz = std::clamp(localZ / (size_.z / (resolution_ - 1)), 0.0f, static_cast<float>(resolution_ - 1));
    // The cell index stops at the last whole cell, so the far edge is read as its end. With 5
    // samples over 8 units, x = 8 gives fx = 4, x0 = 3 and tx = 1, which is sample 4.
    int x0 = std::min(static_cast<int>(fx), resolution_ - 2), z0 = std::min(static_cast<int>(fz), resolution_ - 2);
    float tx = fx - x0, tz = fz - z0;
    float a = height(x0, z0), b = height(x0 + 1, z0), c = height(x0, z0 + 1), d = height(x0 + 1, z0 + 1);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

// Central difference one cell to each side, with 2 * e as the matching run. Ground rising 1 per
// unit along x with e = 1 gives (-2, 2, 0) before normalising.
Vector3 TerrainData::Normal(float localX, float localZ) const {
    float e = cellSize();
    float hx = SampleHeight(localX + e, localZ) - SampleHeight(localX - e, localZ);
    float hz = SampleHeight(localX, localZ + e) - SampleHeight(localX, localZ - e);
    return glm::normalize(Vector3(-hx, 2 * e, -hz));
}

Color TerrainData::ColorAt(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    size_t i = static_cast<size_t>(z) * resolution_ + x;
    // Stored colours win; a sample past the end of the array falls through to the computed colour.
    if (i < colors.size()) return colors[i].ToColor();
    float h = height(x, z);
    float cell = cellSize();
    float slope = 1.0f - Normal(x * cell, z * cell).y;
    Color sand{0.82f, 0.76f, 0.56f, 1}, grass{0.42f, 0.62f, 0.3f, 1}, rock{0.52f, 0.5f, 0.47f, 1};
    // The alpha is the kind of ground the terrain shader details by: 0 sand, 1/3 grass, 1 rock.
    sand.a = 0.0f;
    grass.a = 1.0f / 3.0f;
    // Both greens carry alpha 1/3, so darkening with height leaves the kind of ground alone.
    Color c = h < 1.0f ? sand : Lerp(grass, Color(0.36f, 0.5f, 0.27f, 1.0f / 3.0f), std::clamp(h / std::max(size_.y, 1.0f), 0.0f, 1.0f));
    // Rock starts at slope 0.15 and is complete at 0.4; a slope of 0.275 is half rock.
    return Lerp(c, rock, std::clamp((slope - 0.15f) * 4.0f, 0.0f, 1.0f));
}

// Takes the cell under the point without blending. On 200 units with 100 cells, x = 50 reads cell
// 25, and x = 200 would be cell 100 and is clamped to 99.
float TerrainData::DetailDensityAt(float localX, float localZ) const {
    if (detailResolution <= 0 || detailDensity.empty()) return 0.0f;
    int x = std::clamp(static_cast<int>(localX / size_.x * detailResolution), 0, detailResolution - 1);
    int z = std::clamp(static_cast<int>(localZ / size_.z * detailResolution), 0, detailResolution - 1);
    return detailDensity.at(x, z);
}

std::shared_ptr<TerrainData> TerrainData::MakeRolling(int resolution, const Vector3& size, uint32_t seed, float hillHeight) {
    auto data = std::make_shared<TerrainData>(resolution, size);
    // Read back from the data because the constructor may have raised the resolution.
    int n = data->resolution();
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float u = static_cast<float>(x) / (n - 1) * size.x / 120.0f, v = static_cast<float>(z) / (n - 1) * size.z / 120.0f;
            // Three layers with features about 120, 52 and 24 units wide. Their weights add up to
            // 1, so heights stay within 0..hillHeight, and each layer has its own seed so that the
            // patterns do not line up.
            float h = noise2(u, v, seed) * 0.6f + noise2(u * 2.3f, v * 2.3f, seed + 1) * 0.3f + noise2(u * 5.1f, v * 5.1f, seed + 2) * 0.1f;
            data->setHeight(x, z, h * hillHeight);
        }
    data->treePrototypes = DefaultTreePrototypes();
    return data;
}

// Adds to the trees already there, so a second call with the same arguments puts trees on the same
// spots. Each tree keeps the ground height of this moment and does not follow later height edits.
void TerrainData::ScatterTrees(int count, uint32_t seed, float minHeight, float maxHeight) {
    if (treePrototypes.empty()) treePrototypes = DefaultTreePrototypes();
    // Rejected spots use up tries too. The cap of eight tries per tree ends the loop when little
    // ground lies in the height range, and fewer than `count` trees may then be placed.
    for (int i = 0, tries = 0; i < count && tries < count * 8; ++tries) {
        float x = unit(hash3(tries, 1, seed)) * size_.x, z = unit(hash3(tries, 2, seed)) * size_.z;
        float h = SampleHeight(x, z);
        if (h < minHeight || h > maxHeight) continue;
        TreeInstance t;
        t.position = {x, h, z};
        t.prototypeIndex = static_cast<int>(hash3(tries, 3, seed) % treePrototypes.size());
        t.heightScale = 0.8f + 0.5f * unit(hash3(tries, 4, seed));
        // Width follows height within 15 percent either way, so tall trees are also broad.
        t.widthScale = t.heightScale * (0.85f + 0.3f * unit(hash3(tries, 5, seed)));
        float shade = 0.85f + 0.15f * unit(hash3(tries, 6, seed));
        t.color = Color(shade, shade, shade, 1);
        t.rotation = 360.0f * unit(hash3(tries, 7, seed));
        treeInstances.push_back(t);
        ++i;
    }
    MarkChanged();
}

void TerrainData::FillGrass(int gridResolution, float density) {
    detailResolution = std::max(1, gridResolution);
    detailDensity.Reset(detailResolution, detailResolution);
    detailDensity.Fill(std::clamp(density, 0.0f, 1.0f));
    MarkChanged();
}

// Each call builds new meshes, while the two kinds share one material.
std::vector<TreePrototype> DefaultTreePrototypes() {
    auto lit = std::make_shared<Material>("Tree", ShaderKind::Lit);
    auto billboardMaterial = [](const std::string& texture) { return Resources::Load<Texture>(texture); };
    // Fits a cylinder of radius 0.5 and height 2 to the trunk, then lifts it by half its height so
    // the base stands at y = 0. A radius of 0.25 gives a scale of 0.5.
    auto trunk = [](float height, float radius) {
        return glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, height / 2, 0)), Vector3(radius * 2, height / 2, radius * 2));
    };
    TreePrototype broadleaf;
    broadleaf.name = "broadleaf";
    broadleaf.mesh = std::make_shared<Mesh>("tree-broadleaf");
    broadleaf.mesh->Append(*MakeCylinder(0.5f, 2.0f, 6), trunk(2.5f, 0.25f), Color(0.45f, 0.32f, 0.2f, 1));
    // The crown spans y 2.4 to 6.8, so it covers the trunk's top at 2.5 and leaves no gap.
    broadleaf.mesh->Append(*MakeSphere(0.5f, 8, 6), glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, 4.6f, 0)), Vector3(3.6f, 4.4f, 3.6f)),
                           Color(0.3f, 0.55f, 0.22f, 1));
    broadleaf.material = lit;
    broadleaf.billboard = billboardMaterial("proc/tree-billboard");
    broadleaf.billboardSize = {3.8f, 7.0f};

    TreePrototype pine;
    pine.name = "pine";
    pine.mesh = std::make_shared<Mesh>("tree-pine");
    pine.mesh->Append(*MakeCylinder(0.5f, 2.0f, 6), trunk(2.0f, 0.2f), Color(0.42f, 0.3f, 0.2f, 1));
    pine.mesh->Append(*MakeCone(0.5f, 1.0f, 8), glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, 4.0f, 0)), Vector3(3.2f, 4.5f, 3.2f)),
                      Color(0.18f, 0.4f, 0.22f, 1));
    pine.mesh->Append(*MakeCone(0.5f, 1.0f, 8), glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, 6.6f, 0)), Vector3(2.2f, 3.2f, 2.2f)),
                      Color(0.2f, 0.44f, 0.24f, 1));
    pine.material = lit;
    pine.billboard = billboardMaterial("proc/pine-billboard");
    pine.billboardSize = {3.4f, 8.4f};
    for (auto* p : {&broadleaf, &pine}) p->mesh->MarkChanged();
    return {broadleaf, pine};
}

}  // namespace talon
