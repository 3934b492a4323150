// The helicopter's shadow: a dark disc laid on the ground (layers 4 and 9) straight below
// it, turned with it, paler and wider the higher it flies, hidden past `maxHeight`.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace talon {
class Material;
class MeshRenderer;
}  // namespace talon

class HeliShadow : public talon::Component {
public:
    talon::Ref<talon::GameObject> shadow;  // the disc, a child of the helicopter
    float maxHeight = 120.0f;
    float lift = 0.15f;          // above the ground
    float nearAlpha = 0.55f;     // at the ground
    float farAlpha = 0.12f;      // at maxHeight
    float growPerMetre = 0.006f; // of size per metre of height
    int layerMask = 528;
    float height = 0.0f;         // last probe: metres above the ground

    float AlphaAt(float metres) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    talon::Ref<talon::MeshRenderer> renderer_;
    std::shared_ptr<talon::Material> material_;
    talon::Vector3 baseScale_{1.0f};
};
