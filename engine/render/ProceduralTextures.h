// Textures made in code so the game ships no picture files for them: ground and water
// patterns, soft particle and flare sprites, tree billboards and a sky gradient.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace talon {

// By name: "checker", "noise", "grass", "dirt", "sand", "rock", "asphalt", "water", "bark",
// "glow", "ring", "soft", "smoke", "spark", "tree-billboard", "pine-billboard", "sky",
// "grass-blade", "sun" (disc and glow), "clouds" (an atlas of eight, 2 x 4 cells of 128 x 64), "track" (a dirt
// track from above: u 8 m across, centred, v 6 m along). nullptr for an unknown name.
std::shared_ptr<Texture> MakeProceduralTexture(const std::string& name);
std::vector<std::string> ProceduralTextureNames();

// Building blocks, usable for game-made textures too.
Image MakeChecker(int size, int cells, Color32 a, Color32 b);
// Value noise in 0..1, tiling over the picture, `octaves` layers from `cells` per side.
Image MakeNoise(int size, int cells, int octaves, Color32 dark, Color32 light, uint32_t seed);
// A radial sprite: alpha falls from the centre with the given exponent (larger: harder edge).
Image MakeRadial(int size, Color32 color, float falloff, float ringRadius = -1.0f);

}  // namespace talon
