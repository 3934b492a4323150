// A water surface: a flat grid at the object's height whose waves, glints and scrolling
// ripples come from the water shader; see-through, drawn after the solid world.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace talon {

class WaterSurface : public Component {
public:
    ~WaterSurface() override;

    Vector2 size{100.0f, 100.0f};
    int cells = 32;  // grid quads a side (waves bend the grid, so it needs some)
    Color color{0.18f, 0.42f, 0.58f, 0.72f};
    float textureTiling = 12.0f;  // world units per ripple texture repeat
    std::shared_ptr<Material> material;  // null: the stock water material

    // The material drawn with (the stock one, made on first use, when none is set).
    std::shared_ptr<Material> sharedMaterial();
    void Collect(const CameraView& view, DrawList& list);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    Vector2 builtSize_{0.0f};
    int builtCells_ = 0;
    std::shared_ptr<Material> stock_;
};

}  // namespace talon
