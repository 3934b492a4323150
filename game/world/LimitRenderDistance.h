// Per-layer cull distances on a camera: two named layers stop being drawn nearer than the
// far plane (small props at one distance, middle-sized ones at another).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

namespace talon {
class Camera;
}

struct LayerRenderLimitData {
    std::string LayerName;
    float RenderDistance = 200.0f;
};

namespace talon {
template <>
struct FieldCodec<LayerRenderLimitData> {
    static Json Write(const LayerRenderLimitData& d);
    static void Read(const Json& json, LayerRenderLimitData& d, LoadContext*);
};
}  // namespace talon

class LimitRenderDistance : public talon::Component {
public:
    static constexpr float kFarPlane = 800.0f;

    talon::Ref<talon::Camera> SelfCamera;
    std::vector<float> renderDist, lowDist, normDist, highDist;
    std::vector<LayerRenderLimitData> RenderLimitData;
    float distNorm = 0.0f, distHight = 0.0f;
    float midleCull = 0.0f;

    // Sets the first named layer's cull distance (kept for tools; the game never calls it).
    void ChangeValue(float dist);
    // The 32 distances this component gives its camera (0: the far plane).
    std::vector<float> CullDistances() const;

protected:
    void Start() override;

private:
    void setEntry(std::vector<float>& distances, size_t element, float value) const;
};
