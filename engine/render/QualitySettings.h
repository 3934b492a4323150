// Project-wide drawing quality switches a game sets from its own quality levels: whether
// textures may be filtered anisotropically, how many lights may light per pixel, and the
// sun's shadows (off, hard or soft; the map's size and how far from the camera they reach).
// Backends read them; software renderers still never filter anisotropically.
#pragma once

namespace talon {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
// Hard: one filtered look-up per pixel; All: soft edges from two.
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

struct QualitySettings {
    static inline AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    // Kept for data: the renderer lights with one directional light, per vertex or pixel alike.
    static inline int pixelLightCount = 1;
    // The sun's shadow map: one square map over the ground near the main camera.
    static inline ShadowQuality shadows = ShadowQuality::Disable;
    static inline int shadowMapSize = 1024;       // texels a side
    static inline float shadowDistance = 60.0f;   // world units from the camera they reach

    // The filtering level a texture asking for `requested` gets on a device that allows up
    // to `deviceMax` (1 when it has no anisotropic filtering): Disable gives 1, Enable the
    // request, ForceEnable at least 9 (as far as the device allows).
    static float EffectiveAnisoLevel(int requested, float deviceMax);
    static void Reset();
};

}  // namespace talon
