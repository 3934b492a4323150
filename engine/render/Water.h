// A water surface: a flat grid at the object's height whose waves, glints and scrolling
// ripples come from the water shader; see-through, drawn after the solid world.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace talon {

class Terrain;

class WaterSurface : public Component {
public:
    ~WaterSurface() override;

    Vector2 size{100.0f, 100.0f};
    int cells = 32;  // grid quads a side (waves bend the grid, so it needs some)
    Color color{0.18f, 0.42f, 0.58f, 0.72f};
    float textureTiling = 12.0f;  // world units per ripple texture repeat
    std::shared_ptr<Material> material;  // null: the stock water material
    // Leaves out the grid's triangles that the ground of a terrain wholly covers, for cameras
    // above that ground (they could only be seen from under it); the rest draw as before.
    bool skipCoveredCells = true;

    // The material drawn with (the stock one, made on first use, when none is set).
    std::shared_ptr<Material> sharedMaterial();
    void Collect(const CameraView& view, DrawList& list);
    // The grid drawn for the last camera (all of it or only what the ground leaves open).
    const Mesh* lastDrawnMesh() const { return lastDrawn_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Cover {
        const Terrain* terrain = nullptr;
        uint64_t dataVersion = 0;
        Vector3 position{0.0f};
        bool operator==(const Cover&) const = default;
    };
    const Mesh* meshFor(const CameraView& view, const Matrix4& model);
    void buildOpenMesh(const Matrix4& model);

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> open_;  // mesh_ without the covered triangles; null: none covered
    std::vector<Cover> covers_;   // the terrains open_ was made against
    std::vector<Cover> seen_;     // the terrains now (kept to spare an allocation a frame)
    Matrix4 openModel_{0.0f};
    bool openReady_ = false;      // every terrain's chunks were made when open_ was
    uint64_t openBuiltFrom_ = 0;  // mesh_'s id
    const Mesh* lastDrawn_ = nullptr;
    Vector2 builtSize_{0.0f};
    int builtCells_ = 0;
    std::shared_ptr<Material> stock_;
};

}  // namespace talon
