#include "engine/render/Water.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneList.h"
#include "engine/render/Terrain.h"

namespace talon {

WaterSurface::~WaterSurface() { SceneList<WaterSurface>::Remove(this); }
void WaterSurface::OnEnable() { SceneList<WaterSurface>::Add(this); }
void WaterSurface::OnDisable() { SceneList<WaterSurface>::Remove(this); }

std::shared_ptr<Material> WaterSurface::sharedMaterial() {
    if (material) return material;
    if (!stock_) {
        stock_ = std::make_shared<Material>("Water", ShaderKind::Water);
        stock_->blend = BlendMode::Transparent;
        stock_->mainTexture = Resources::Load<Texture>("proc/water");
    }
    stock_->color = color;
    return stock_;
}

void WaterSurface::Collect(const CameraView& view, DrawList& list) {
    int grid = std::clamp(cells, 1, 256);
    if (!mesh_ || builtSize_ != size || builtCells_ != grid) {
        mesh_ = MakePlane(1.0f, grid);
        mesh_->name = "water";
        builtSize_ = size;
        builtCells_ = grid;
        for (auto& t : mesh_->uv) t *= size / std::max(textureTiling, 0.01f);
        mesh_->MarkChanged();
    }
    Matrix4 model = transform()->localToWorldMatrix() * glm::scale(Matrix4(1.0f), Vector3(size.x, 1.0f, size.y));
    Bounds world = mesh_->bounds().Transformed(model);
    world.min.y -= 1.0f;  // the waves rise and fall about the surface
    world.max.y += 1.0f;
    if (!view.Sees(gameObject()->layer(), world)) return;
    InstanceData instance;
    instance.model = model;
    lastDrawn_ = meshFor(view, model);
    list.Add(*lastDrawn_, *sharedMaterial(), instance, glm::length(world.center() - view.position));
}

namespace {
// The waves rise and fall this much about the surface at most.
constexpr float kWaveReach = 1.0f;
}  // namespace

const Mesh* WaterSurface::meshFor(const CameraView& view, const Matrix4& model) {
    if (!skipCoveredCells || !view.camera || view.camera->orthographic) return mesh_.get();
    seen_.clear();
    for (Terrain* t : SceneList<Terrain>::items())
        if (t->isActiveAndEnabled() && t->terrainData()) seen_.push_back({t, t->terrainData()->version(), t->GetPosition()});
    if (seen_ != covers_ || model != openModel_ || !openReady_ || mesh_->id() != openBuiltFrom_) {
        covers_ = seen_;
        openModel_ = model;
        buildOpenMesh(model);
    }
    if (!open_) return mesh_.get();
    // A ray from an eye above the ground to a point of the water under the ground passes
    // through the ground on its way (the grid was trimmed only where ground stands over it),
    // so it is hidden; the near plane lies within a few clip distances of the eye.
    const float margin = 3.0f * view.camera->nearClipPlane;
    for (const Cover& c : covers_) {
        if (!view.SeesLayer(c.terrain->gameObject()->layer())) return mesh_.get();
        float ground = 0.0f;
        if (!c.terrain->HighestDrawnHeightNear(view.position.x, view.position.z, margin, ground) ||
            view.position.y - margin <= ground)
            return mesh_.get();
    }
    return open_.get();
}

void WaterSurface::buildOpenMesh(const Matrix4& model) {
    open_.reset();
    openBuiltFrom_ = mesh_->id();
    // Made once the terrains' chunks are: until then the whole grid is drawn.
    openReady_ = std::all_of(covers_.begin(), covers_.end(), [](const Cover& c) { return c.terrain->drawnGroundKnown(); });
    if (!openReady_ || covers_.empty()) return;
    std::vector<uint32_t> kept;
    kept.reserve(mesh_->triangles.size());
    for (size_t i = 0; i + 2 < mesh_->triangles.size(); i += 3) {
        Bounds b;
        for (size_t k = 0; k < 3; ++k) b.Encapsulate(Vector3(model * Vector4(mesh_->vertices[mesh_->triangles[i + k]], 1.0f)));
        const bool covered = std::any_of(covers_.begin(), covers_.end(), [&](const Cover& c) {
            float lowest = 0.0f;
            return c.terrain->LowestDrawnHeight(b.min.x, b.min.z, b.max.x, b.max.z, lowest) && lowest > b.max.y + kWaveReach;
        });
        if (!covered) kept.insert(kept.end(), {mesh_->triangles[i], mesh_->triangles[i + 1], mesh_->triangles[i + 2]});
    }
    if (kept.size() == mesh_->triangles.size()) return;
    // The same vertices: what is left is drawn exactly as in the whole grid.
    open_ = std::make_shared<Mesh>("water, open part");
    open_->vertices = mesh_->vertices;
    open_->normals = mesh_->normals;
    open_->uv = mesh_->uv;
    open_->colors = mesh_->colors;
    open_->triangles = std::move(kept);
    open_->MarkChanged();
}

TALON_REGISTER(WaterSurface, TypeBuilder<WaterSurface>("WaterSurface")
                                 .field("size", &WaterSurface::size)
                                 .field("cells", &WaterSurface::cells)
                                 .field("color", &WaterSurface::color)
                                 .field("textureTiling", &WaterSurface::textureTiling)
                                 .field("material", &WaterSurface::material));

}  // namespace talon
