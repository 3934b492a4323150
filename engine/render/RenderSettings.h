// Scene-wide lighting and fog (ambient colour, fog on/off, mode, colour, density, range),
// and the RenderSettings component that sets them from scene data when it wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/RenderBackend.h"

namespace talon {

struct RenderSettings {
    static inline Color ambientLight{0.42f, 0.44f, 0.48f, 1.0f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor{0.62f, 0.7f, 0.76f, 1.0f};
    static inline float fogDensity = 0.004f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    // Haze on the main camera, whatever the fog: from hazeStart of its far plane (a fraction)
    // to the far plane, where it hides hazeAmount of the picture behind the horizon colour.
    static inline bool haze = false;
    static inline Color hazeColor{0.8f, 0.88f, 0.94f, 1.0f};
    static inline float hazeStart = 0.2f;
    static inline float hazeAmount = 0.8f;
    // The water's depth over a world rectangle (min x, min z, size x, size z), for water
    // shading: r is the shore (1 at the waterline, 0 a metre out), g the depth (0..1 over
    // 0..12 m). With it (and the switch on) water is clearer in the shallows and surf runs
    // in along the shore; without it water is shaded evenly.
    static inline std::shared_ptr<Texture> waterDepthMap;
    static inline Vector4 waterDepthRect{0.0f, 0.0f, 1.0f, 1.0f};
    static inline bool waterDetail = false;
    static void Reset();
};

class RenderSettingsComponent : public Component {
public:
    Color ambientLight = RenderSettings::ambientLight;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor = RenderSettings::fogColor;
    float fogDensity = 0.004f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    void Apply();

protected:
    void Awake() override { Apply(); }
};

// Clear flags and fog modes read as numbers or by name ("SolidColor", "Exponential" ...).
template <>
struct FieldCodec<ClearFlags> {
    static Json Write(const ClearFlags& v);
    static void Read(const Json& json, ClearFlags& v, LoadContext*);
};
template <>
struct FieldCodec<FogMode> {
    static Json Write(const FogMode& v);
    static void Read(const Json& json, FogMode& v, LoadContext*);
};

}  // namespace talon
