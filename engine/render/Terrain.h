// The terrain component: draws its TerrainData as square chunks whose detail follows the
// distance (the coarsest level whose height error stays under `heightmapPixelError` on
// screen), trees as meshes near and billboards far with a cross-fade between, and grass
// near the camera. Field names follow the engine's terrain settings.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/ShadowCascade.h"
#include "engine/render/ShadowFootprints.h"
#include "engine/render/TerrainData.h"

namespace talon {

// A terrain made in place from rolling noise, for simple scenes, tests and benches.
struct TerrainRecipe {
    int resolution = 0;  // 0: no terrain is made
    Vector3 size{200.0f, 20.0f, 200.0f};
    int seed = 1;
    float hills = 20.0f;
    int trees = 0;
    float grass = 0.0f;  // density everywhere
};

template <>
struct FieldCodec<TerrainRecipe> {
    static Json Write(const TerrainRecipe& r);
    static void Read(const Json& json, TerrainRecipe& r, LoadContext*);
};

class Terrain : public Component {
public:
    ~Terrain() override;

    float heightmapPixelError = 5.0f;
    float basemapDistance = 1000.0f;  // kept for data: the ground has no separate base map
    float treeDistance = 2000.0f;
    float treeBillboardDistance = 50.0f;
    float treeCrossFadeLength = 5.0f;
    int treeMaximumFullLODCount = 50;
    float detailObjectDensity = 1.0f;
    float detailObjectDistance = 80.0f;
    bool drawTreesAndFoliage = true;
    bool castShadows = false;
    int chunkCells = 64;  // cells a chunk side at full detail (a power of two)
    // Ground; null: the terrain shader over the vertex colours (kind of ground in their
    // alpha) with the four detail patterns of "proc/ground".
    std::shared_ptr<Material> material;
    TerrainRecipe generate;

    const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void setTerrainData(std::shared_ptr<TerrainData> data);

    // World height of the ground under a world position.
    float SampleHeight(const Vector3& worldPosition) const;
    Vector3 GetPosition() const;
    // Whether the ground rises above the straight line between two world points (a hill
    // between the camera and the sun, say). Sampled along the line, finer near `from`.
    bool HidesLine(const Vector3& from, const Vector3& to) const;

    static Terrain* activeTerrain();
    static const std::vector<Terrain*>& activeTerrains();

    // Fills a camera's draw list (called by the render system).
    void Collect(const CameraView& view, DrawList& list);
    // The trees that reach the sun's shadow map, as meshes (the ground itself casts none:
    // hills shading each other would cost a map far larger than the region near the camera).
    void CollectShadowCasters(const ShadowCascade& cascade, DrawList& list, ShadowFootprints* footprints = nullptr);
    // What the drawn ground hides, for surfaces under it (the sea). The lowest the ground
    // stands over a rectangle of world x, z at whatever detail its chunks are drawn: false
    // where the rectangle is not wholly over the terrain or the chunks are not made yet.
    bool LowestDrawnHeight(float x0, float z0, float x1, float z1, float& lowest) const;
    // The highest the ground drawn for the last camera stands within `radius` of world x, z:
    // false off the terrain.
    bool HighestDrawnHeightNear(float x, float z, float radius, float& highest) const;
    // The chunks are made for the current heights (the two above can answer).
    bool drawnGroundKnown() const { return data_ && !chunks_.empty() && builtVersion_ == data_->version(); }
    // The chunks' detail levels chosen for the last camera (0 = full), for tests and tools.
    const std::vector<int>& lastChunkLevels() const { return lastLevels_; }
    int chunkCount() const { return static_cast<int>(chunks_.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Chunk {
        int x0 = 0, z0 = 0, cellsX = 0, cellsZ = 0;  // first sample and cells each way
        Bounds bounds;                  // terrain-local
        std::vector<float> levelError;  // world height error per detail level
        std::vector<std::shared_ptr<Mesh>> levels;
        std::vector<int> treeIndices;   // trees standing on the chunk
        // Within the sun's shadows the chunk is drawn as two meshes: the quads a caster may
        // shade (with the shadow look-up) and the rest (without), split at `splitLevel`.
        int splitLevel = -1;
        std::vector<uint8_t> splitMask;  // per quad of that level, row by row: 1 shaded
        std::shared_ptr<Mesh> shaded, sunlit;
    };
    void rebuild();
    std::shared_ptr<Mesh> buildChunkMesh(const Chunk& chunk, int level) const;
    float levelError(const Chunk& chunk, int step) const;
    int chooseLevel(const Chunk& chunk, const CameraView& view, float distance) const;
    bool collectAroundShadows(Chunk& chunk, int level, const CameraView& view, const Material& ground,
                              const InstanceData& instance, float distance, DrawList& list);
    void splitChunk(Chunk& chunk, int level, const std::vector<uint8_t>& quadMask) const;
    void collectTrees(const CameraView& view, DrawList& list, const std::vector<const Chunk*>& visible);
    void collectGrass(const CameraView& view, DrawList& list);
    void applyGenerate();

    std::shared_ptr<TerrainData> data_;
    uint64_t builtVersion_ = 0;
    std::vector<Chunk> chunks_;
    int chunkSize_ = 1, chunksPerRow_ = 0;  // cells a side of a full chunk; chunks a row
    std::vector<int> lastLevels_;
    std::vector<uint8_t> quadMask_;
    std::vector<std::pair<int, int>> shadedBlocks_;
    std::shared_ptr<Material> defaultMaterial_;
    std::vector<std::shared_ptr<Material>> billboardMaterials_, billboardFadeMaterials_, meshFadeMaterials_;
    std::shared_ptr<Mesh> billboardMesh_;
    std::shared_ptr<Mesh> grassMesh_;
    std::shared_ptr<Material> grassMaterial_;
    std::vector<InstanceData> grassInstances_;
    Vector3 grassCentre_{1e30f};
    float grassBuiltDistance_ = -1.0f;
    std::vector<std::vector<InstanceData>> treeMeshBatches_, treeFadeBatches_, billboardBatches_, billboardFadeBatches_,
        shadowBatches_;
};

}  // namespace talon
