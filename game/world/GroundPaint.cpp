#include "game/world/GroundPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ParallelFor.h"

using talon::Color;

namespace {

constexpr float kSand = 0.0f, kGrass = 1.0f / 3.0f, kDirt = 2.0f / 3.0f, kRock = 1.0f;

float Hash(int x, int z, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(z) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

// Smooth value noise over world metres, 0..1, with features `scale` metres apart.
float Noise(float x, float z, float scale, uint32_t salt) {
    const float fx = x / scale, fz = z / scale;
    const int x0 = static_cast<int>(std::floor(fx)), z0 = static_cast<int>(std::floor(fz));
    auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = s(fx - x0), tz = s(fz - z0);
    const float a = Hash(x0, z0, salt), b = Hash(x0 + 1, z0, salt), c = Hash(x0, z0 + 1, salt), d = Hash(x0 + 1, z0 + 1, salt);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The bare ground of a sample before variation and shading.
Color BaseColour(SurfaceKind kind, float height, float slope, float dryness) {
    const Color grass{0.36f, 0.56f, 0.24f, kGrass}, lush{0.28f, 0.5f, 0.2f, kGrass}, dry{0.55f, 0.56f, 0.32f, kGrass};
    const Color dirt{0.58f, 0.45f, 0.3f, kDirt}, rock{0.5f, 0.48f, 0.45f, kRock}, sand{0.86f, 0.79f, 0.58f, kSand};
    const Color snow{0.93f, 0.95f, 0.98f, kSand};
    switch (kind) {
        case SurfaceKind::Sand: return sand;
        case SurfaceKind::Road:
        case SurfaceKind::Dirt: return dirt;
        case SurfaceKind::Forest: return Mix(Color(0.25f, 0.36f, 0.17f, kGrass), Color(0.4f, 0.33f, 0.22f, kDirt), dryness * 0.8f);
        case SurfaceKind::Rock: {
            const float up = std::clamp((height - 120.0f) / 140.0f, 0.0f, 1.0f);
            Color c = Mix(rock, Color(0.66f, 0.64f, 0.62f, kRock), up);
            // Snow lies where the summit is not too steep for it.
            if (height > GroundPaint::kSnowLine) c = Mix(c, snow, std::clamp((height - GroundPaint::kSnowLine) / 14.0f, 0.0f, 1.0f) *
                                                                     std::clamp(1.6f - slope, 0.0f, 1.0f));
            return c;
        }
        case SurfaceKind::Water:
        case SurfaceKind::Grass: break;
    }
    // Meadows: lush low down, drier in patches and higher up, dirt breaking through on slopes.
    const float up = std::clamp((height - 30.0f) / 120.0f, 0.0f, 1.0f);
    Color c = Mix(lush, grass, 0.5f + 0.5f * up);
    c = Mix(c, dry, std::clamp(dryness * 1.3f - 0.4f + 0.4f * up, 0.0f, 0.75f));
    return Mix(c, dirt, std::clamp((slope - 0.45f) * 2.5f, 0.0f, 0.8f));
}

// River and lake beds and the sea floor: wet sand at the edge, then darker and bluer with
// depth (the water over them is thin enough to show it; the surf is the water shader's).
Color BedColour(float depth) {
    const Color wet{0.55f, 0.5f, 0.36f, kSand}, shallow{0.3f, 0.46f, 0.4f, kSand}, deep{0.06f, 0.17f, 0.24f, kSand};
    if (depth < 1.5f) return Mix(wet, shallow, depth / 1.5f);
    return Mix(shallow, deep, 1.0f - std::exp(-(depth - 1.5f) / 5.0f));
}

}  // namespace

std::vector<talon::Color32> GroundPaint::Colours(const Island& island) {
    const Heightfield& ground = island.terrain();
    const int n = ground.samples();
    const auto& kinds = island.groundMap();
    const auto& surface = island.surfaceMap();
    const bool hasWater = island.hasWaterLevels();
    std::vector<talon::Color32> out(static_cast<size_t>(n) * n);
    auto isRoad = [&](int i, int j) {
        const auto k = static_cast<SurfaceKind>(surface[ground.Index(std::clamp(i, 0, n - 1), std::clamp(j, 0, n - 1))]);
        return (k == SurfaceKind::Road || k == SurfaceKind::Dirt) &&
               static_cast<SurfaceKind>(kinds[ground.Index(std::clamp(i, 0, n - 1), std::clamp(j, 0, n - 1))]) != SurfaceKind::Dirt;
    };
    // Each row reads the island only and writes its own colours: rows are painted side by side.
    talon::ParallelFor(static_cast<size_t>(n), [&](size_t row) {
        const int j = static_cast<int>(row);
        for (int i = 0; i < n; ++i) {
            const size_t k = ground.Index(i, j);
            const float x = ground.WorldX(i), z = ground.WorldZ(j), h = ground.heights()[k];
            const auto kind = static_cast<SurfaceKind>(kinds[k]);
            const float slope = ground.SlopeAt(x, z);
            const float dryness = 0.65f * Noise(x, z, 90.0f, 1) + 0.35f * Noise(x, z, 23.0f, 2);
            Color c;
            if (kind == SurfaceKind::Water || (hasWater && h < island.waterLevelAt(k))) {
                c = BedColour(hasWater ? island.waterLevelAt(k) - h : 0.0f);
            } else {
                c = BaseColour(kind, h, slope, dryness);
                // Verges: worn dirt right beside a road, dry grass a little further out.
                if (kind != SurfaceKind::Sand && kind != SurfaceKind::Rock) {
                    if (isRoad(i, j)) c = Mix(c, Color(0.55f, 0.47f, 0.34f, kDirt), 0.8f);
                    else if (isRoad(i - 1, j) || isRoad(i + 1, j) || isRoad(i, j - 1) || isRoad(i, j + 1))
                        c = Mix(c, Color(0.6f, 0.56f, 0.36f, kGrass), 0.55f);
                }
            }
            // Broad light and dark patches, a few tens of metres across.
            const float patch = 0.9f + 0.2f * Noise(x, z, 37.0f, 3);
            // Hollows lie darker than the ground around them; crests a touch lighter.
            float around = 0.0f;
            int count = 0;
            for (int dj = -3; dj <= 3; dj += 3)
                for (int di = -3; di <= 3; di += 3) {
                    if (di == 0 && dj == 0) continue;
                    around += ground.at(std::clamp(i + di, 0, n - 1), std::clamp(j + dj, 0, n - 1));
                    ++count;
                }
            const float sunk = around / static_cast<float>(count) - h;  // metres below its surroundings
            const float occlusion = std::clamp(1.0f - 0.035f * sunk, 0.84f, 1.05f);
            const float shade = patch * occlusion;
            out[k] = Color(std::min(c.r * shade, 1.0f), std::min(c.g * shade, 1.0f), std::min(c.b * shade, 1.0f), c.a).ToBytes();
        }
    });
    return out;
}
