/*
 * Holds the engine-wide lighting, fog, haze and water values that RenderSystem reads whenever it
 * sets up a view. Reset puts them all back to their defaults; a scene's component copies its own
 * ambient and fog fields over them when it wakes, so the last one to apply wins. The codecs let
 * scene data give the clear flags and fog mode by name or by number.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Registry.h"

namespace talon {

void RenderSettings::Reset() {
    ambientLight = {0.42f, 0.44f, 0.48f, 1.0f};
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.62f, 0.7f, 0.76f, 1.0f};
    fogDensity = 0.004f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    haze = false;
    hazeColor = {0.8f, 0.88f, 0.94f, 1.0f};
    hazeStart = 0.2f;
    hazeAmount = 0.8f;
    waterDepthMap.reset();
    waterDepthRect = {0.0f, 0.0f, 1.0f, 1.0f};
    waterDetail = false;
}

// Haze and water values stay as they were. A field changed later has no effect until this runs
// again.
void RenderSettingsComponent::Apply() {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
}

namespace {
// A name's index is its enum value, so the order here must follow the enums. Slot 0 is a filler
// that is never matched.
const char* const kClearNames[] = {"", "Skybox", "SolidColor", "Depth", "Nothing"};
const char* const kFogNames[] = {"", "Linear", "Exponential", "ExponentialSquared"};

// Leaves v untouched for an unknown name, another JSON type or a number out of range, so the field
// keeps its earlier value. The fog table has N = 4: 3 is stored, 0 and 4 are ignored.
template <class E, size_t N>
void readNamed(const Json& json, E& v, const char* const (&names)[N]) {
    if (json.is_number_integer()) {
        long long n = json.get<long long>();
        if (n >= 1 && n < static_cast<long long>(N)) v = static_cast<E>(n);
    } else if (json.is_string()) {
        for (size_t i = 1; i < N; ++i)
            if (json.get<std::string>() == names[i]) v = static_cast<E>(i);
    }
}
}  // namespace

Json FieldCodec<ClearFlags>::Write(const ClearFlags& v) { return kClearNames[static_cast<int>(v)]; }
void FieldCodec<ClearFlags>::Read(const Json& json, ClearFlags& v, LoadContext*) { readNamed(json, v, kClearNames); }
Json FieldCodec<FogMode>::Write(const FogMode& v) { return kFogNames[static_cast<int>(v)]; }
void FieldCodec<FogMode>::Read(const Json& json, FogMode& v, LoadContext*) { readNamed(json, v, kFogNames); }

TALON_REGISTER(RenderSettingsComponent, TypeBuilder<RenderSettingsComponent>("RenderSettings")
                                            .field("ambientLight", &RenderSettingsComponent::ambientLight)
                                            .field("fog", &RenderSettingsComponent::fog)
                                            .field("fogMode", &RenderSettingsComponent::fogMode)
                                            .field("fogColor", &RenderSettingsComponent::fogColor)
                                            .field("fogDensity", &RenderSettingsComponent::fogDensity)
                                            .field("fogStartDistance", &RenderSettingsComponent::fogStartDistance)
                                            .field("fogEndDistance", &RenderSettingsComponent::fogEndDistance)
                                            .method("Apply", &RenderSettingsComponent::Apply));

}  // namespace talon
