// What a terrain is made of: a square height grid in world units over a size, optional
// ground colours per sample, tree kinds and placed trees, and a grass density grid. The
// world generator fills it; Terrain draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/BlockGrid.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace talon {

struct TreePrototype {
    std::string name;
    std::shared_ptr<Mesh> mesh;               // base at y = 0, about 1 unit wide
    std::shared_ptr<Material> material;       // lit, vertex colours
    std::shared_ptr<Texture> billboard;       // seen from the side, transparent around
    Vector2 billboardSize{4.0f, 8.0f};        // width, height at scale 1
};

struct TreeInstance {
    Vector3 position{0.0f};  // relative to the terrain's origin
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    int prototypeIndex = 0;
    Color color = Color::white;
    float rotation = 0.0f;  // yaw, degrees
};

class TerrainData {
public:
    // `resolution` samples a side (at least 2) over size.x by size.z; size.y is a nominal
    // height range (for colouring).
    TerrainData(int resolution, const Vector3& size);

    int resolution() const { return resolution_; }
    const Vector3& size() const { return size_; }
    float cellSize() const { return size_.x / (resolution_ - 1); }

    float height(int x, int z) const;
    void setHeight(int x, int z, float h);
    std::vector<float>& heights() {
        ownHeights();
        return *ownHeights_;
    }
    const std::vector<float>& heights() const { return *heights_; }
    // The heights as a read-only grid to share (a heightfield collider of the same ground keeps
    // no copy of its own); an edit after this works on a copy.
    std::shared_ptr<const std::vector<float>> SharedHeights() const { return heights_; }
    // Takes a read-only grid of resolution x resolution heights that its owner keeps too (the
    // generated ground it was made from) instead of a copy; an edit after this works on a copy.
    // False, and nothing changed, when the grid is not of that size.
    bool ShareHeights(std::shared_ptr<const std::vector<float>> heights);
    // Bilinear, in terrain-local x/z (clamped to the edges).
    float SampleHeight(float localX, float localZ) const;
    Vector3 Normal(float localX, float localZ) const;

    // Ground colour per sample, in the bytes the GPU gets (a quarter of float colours on a big
    // island); empty means coloured by height and slope.
    std::vector<Color32> colors;
    Color ColorAt(int x, int z) const;

    std::vector<TreePrototype> treePrototypes;
    std::vector<TreeInstance> treeInstances;

    // Grass density 0..1 on its own grid (detailResolution a side over the same area).
    int detailResolution = 0;
    BlockGrid detailDensity;  // mostly none: kept in blocks
    Color grassColor{0.55f, 0.75f, 0.35f, 1.0f};
    std::shared_ptr<Texture> grassTexture;  // the tufts' picture; null: the built-in blades
    float DetailDensityAt(float localX, float localZ) const;

    // Bumps on any edit so the terrain rebuilds its chunks.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Rolling hills from value noise: deterministic in `seed` (tests, benches, previews).
    static std::shared_ptr<TerrainData> MakeRolling(int resolution, const Vector3& size, uint32_t seed, float hillHeight);
    // Scatters `count` trees of the prototypes over ground between the heights given.
    void ScatterTrees(int count, uint32_t seed, float minHeight = -1e9f, float maxHeight = 1e9f);
    // Grass everywhere at `density` (0..1) on a grid of `gridResolution`.
    void FillGrass(int gridResolution, float density);

private:
    int resolution_;
    Vector3 size_;
    void ownHeights();
    std::shared_ptr<const std::vector<float>> heights_;
    std::vector<float>* ownHeights_ = nullptr;  // *heights_ when it is ours to edit
    uint64_t version_ = 1;
};

// The stock tree kinds: a broadleaf and a pine built from primitives, with billboards.
std::vector<TreePrototype> DefaultTreePrototypes();

}  // namespace talon
