// The scene's light: a directional sun (colour and intensity); the brightest enabled one
// lights the frame. Point and spot types are kept as data but light nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace talon {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
public:
    ~Light() override;
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    // The light that lights the frame: the brightest enabled directional light, or nullptr.
    static Light* Sun();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace talon
