// Project-wide drawing quality switches a game sets from its own quality levels: whether
// textures may be filtered anisotropically, and how many lights may light per pixel.
// Backends read them; software renderers still never filter anisotropically.
#pragma once

namespace talon {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };

struct QualitySettings {
    static inline AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    // Kept for data: the renderer lights with one directional light, per vertex or pixel alike.
    static inline int pixelLightCount = 1;

    // The filtering level a texture asking for `requested` gets on a device that allows up
    // to `deviceMax` (1 when it has no anisotropic filtering): Disable gives 1, Enable the
    // request, ForceEnable at least 9 (as far as the device allows).
    static float EffectiveAnisoLevel(int requested, float deviceMax);
    static void Reset();
};

}  // namespace talon
