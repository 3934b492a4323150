#include "engine/render/Water.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneList.h"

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
    list.Add(*mesh_, *sharedMaterial(), instance, glm::length(world.center() - view.position));
}

TALON_REGISTER(WaterSurface, TypeBuilder<WaterSurface>("WaterSurface")
                                 .field("size", &WaterSurface::size)
                                 .field("cells", &WaterSurface::cells)
                                 .field("color", &WaterSurface::color)
                                 .field("textureTiling", &WaterSurface::textureTiling)
                                 .field("material", &WaterSurface::material));

}  // namespace talon
