/*
 * Works out a texture's filtering level from the shared mode and the device's limit, and restores
 * the shared defaults.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace talon {

float QualitySettings::EffectiveAnisoLevel(int requested, float deviceMax) {
    // Without this, a deviceMax of 0 would come back as the level.
    if (deviceMax <= 1.0f) return 1.0f;
    float wanted = 1.0f;
    switch (anisotropicFiltering) {
        case AnisotropicFiltering::Disable: wanted = 1.0f; break;
        case AnisotropicFiltering::Enable: wanted = static_cast<float>(std::max(requested, 1)); break;
        case AnisotropicFiltering::ForceEnable: wanted = static_cast<float>(std::max(requested, 9)); break;
    }
    // Requesting 4 under ForceEnable gives 9, or 8 where deviceMax is 8.
    return std::min(wanted, deviceMax);
}

// Repeats the header's initialisers, so change a default in both.
void QualitySettings::Reset() {
    anisotropicFiltering = AnisotropicFiltering::Enable;
    pixelLightCount = 1;
    shadows = ShadowQuality::Disable;
    shadowMapSize = 1024;
    shadowDistance = 60.0f;
}

}  // namespace talon
