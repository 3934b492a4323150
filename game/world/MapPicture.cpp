/*
 * Paints the island from above into an RGBA byte picture. RenderMapWindow first gives every pixel
 * a ground colour from surface kind, height, and water depth or slope, then lays bridges, tree
 * crowns and props over it in that order, so later layers cover earlier ones. PixelOf and WorldOf
 * convert between world metres and pixels and rely on a square picture, since both axes use the
 * scale taken from the width. Set and Blend drop pixels outside the picture, so shapes may run
 * over its edge.
 */
#include "game/world/StrictFloat.h"
// (first: see StrictFloat.h)
#include "game/world/MapPicture.h"

#include <algorithm>
#include <cmath>

#include "game/world/Geometry2D.h"
#include "game/world/WorldMath.h"

namespace {

struct Rgb {
    float r, g, b;
};

// Rock brightens from height 120 to 260, and grass changes from 20 to 140: at 80 grass is halfway,
// (0.45, 0.59, 0.30). A kind with no case of its own is coloured as grass.
Rgb SurfaceColour(SurfaceKind kind, float height) {
    switch (kind) {
        case SurfaceKind::Water: return {0.16f, 0.42f, 0.66f};
        case SurfaceKind::Sand: return {0.87f, 0.80f, 0.58f};
        case SurfaceKind::Forest: return {0.27f, 0.47f, 0.22f};
        case SurfaceKind::Rock: {
            const float up = std::clamp((height - 120.0f) / 140.0f, 0.0f, 1.0f);
            return {0.50f + 0.25f * up, 0.48f + 0.26f * up, 0.45f + 0.3f * up};
        }
        case SurfaceKind::Road: return {0.34f, 0.34f, 0.36f};
        case SurfaceKind::Dirt: return {0.62f, 0.48f, 0.31f};
        case SurfaceKind::Grass: break;
    }
    // Lush lowland grass fading to dry upland pasture.
    const float up = std::clamp((height - 20.0f) / 120.0f, 0.0f, 1.0f);
    return {0.38f + 0.14f * up, 0.62f - 0.06f * up, 0.28f + 0.04f * up};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Paints the pixels whose centres lie within half the width of the segment, so the ends are round
// and reach half a width past a and c.
void DrawSegment(MapPicture& map, talon::Vector3 a, talon::Vector3 c, float widthMetres, Rgb colour) {
    const talon::Vector2 pa = map.PixelOf(a.x, a.z), pc = map.PixelOf(c.x, c.z);
    // The width becomes pixels here. The minimum of 0.6 keeps thin lines unbroken: a fence 0.6
    // metres wide, at 1024 pixels for 3000 metres, would have a half width of 0.1 and miss most
    // pixel centres.
    const float half = std::max(0.6f, 0.5f * widthMetres * static_cast<float>(map.width) / (2.0f * map.halfExtent));
    const int x0 = static_cast<int>(std::floor(std::min(pa.x, pc.x) - half)), x1 = static_cast<int>(std::ceil(std::max(pa.x, pc.x) + half));
    const int y0 = static_cast<int>(std::floor(std::min(pa.y, pc.y) - half)), y1 = static_cast<int>(std::ceil(std::max(pa.y, pc.y) + half));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = geometry2d::NearestOnSegment({pa.x, pa.y}, {pc.x, pc.y}, {x + 0.5f, y + 0.5f}).distance;
            if (d <= half) map.Set(x, y, Byte(colour.r), Byte(colour.g), Byte(colour.b));
        }
}

}  // namespace

talon::Vector2 MapPicture::PixelOf(float x, float z) const {
    const float scale = static_cast<float>(width) / (2.0f * halfExtent);
    return {(x - centreX + halfExtent) * scale, (centreZ + halfExtent - z) * scale};
}

// The added half gives the centre: with 1000 pixels over 3000 metres around the origin, pixel (0,
// 0) is (-1498.5, 1498.5), which PixelOf turns back into (0.5, 0.5).
talon::Vector2 MapPicture::WorldOf(int px, int py) const {
    const float scale = 2.0f * halfExtent / static_cast<float>(width);
    return {centreX - halfExtent + (static_cast<float>(px) + 0.5f) * scale,
            centreZ + halfExtent - (static_cast<float>(py) + 0.5f) * scale};
}

void MapPicture::Set(int px, int py, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (px < 0 || py < 0 || px >= width || py >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Mixes the colour only; the pixel's own alpha byte is left as it was.
void MapPicture::Blend(int px, int py, uint8_t r, uint8_t g, uint8_t b, float alpha) {
    if (px < 0 || py < 0 || px >= width || py >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
    const uint8_t c[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(p[i] + (c[i] - p[i]) * std::clamp(alpha, 0.0f, 1.0f)));
}

MapPicture RenderMapPicture(const Island& island, int size) {
    return RenderMapWindow(island, size, 0.0f, 0.0f, island.terrain().halfExtent());
}

MapPicture RenderMapWindow(const Island& island, int size, float x, float z, float halfExtent) {
    MapPicture map;
    map.width = map.height = std::clamp(size, 16, 8192);
    map.centreX = x;
    map.centreZ = z;
    // Kept above zero because PixelOf divides by it.
    map.halfExtent = std::max(halfExtent, 1.0f);
    map.rgba.assign(static_cast<size_t>(map.width) * map.height * 4, 255);
    const Heightfield& ground = island.terrain();
    const float cell = ground.cellSize();
    // Light from the north-west, the way printed maps shade their hills.
    const float lx = -0.5f, ly = 0.7f, lz = 0.5f;
    for (int py = 0; py < map.height; ++py) {
        for (int px = 0; px < map.width; ++px) {
            const talon::Vector2 w = map.WorldOf(px, py);
            const size_t k = ground.Index(ground.NearestIndex(w.x), ground.NearestIndex(w.y));
            const auto kind = static_cast<SurfaceKind>(island.surfaceMap()[k]);
            const float h = ground.HeightAt(w.x, w.y);
            Rgb c = SurfaceColour(kind, h);
            if (kind == SurfaceKind::Water) {
                // Water darkens down to 25 metres, red the most: at 12.5 metres red falls to 0.725
                // of its value and blue to 0.85.
                const float depth = std::clamp((island.waterLevelAt(k) - h) / 25.0f, 0.0f, 1.0f);
                c = {c.r * (1.0f - 0.55f * depth), c.g * (1.0f - 0.45f * depth), c.b * (1.0f - 0.3f * depth)};
            } else {
                // The slopes come from the heights one cell to each side. (-dx, 1, -dz) / len is
                // the ground's normal, and its product with the light sets the shade: flat ground
                // gives 0.7 and a shade of 0.875.
                const float dx = (ground.HeightAt(w.x + cell, w.y) - ground.HeightAt(w.x - cell, w.y)) / (2.0f * cell);
                const float dz = (ground.HeightAt(w.x, w.y + cell) - ground.HeightAt(w.x, w.y - cell)) / (2.0f * cell);
                const float len = std::sqrt(dx * dx + 1.0f + dz * dz);
                const float light = (-dx * lx + ly - dz * lz) / len;
                const float shade = std::clamp(0.35f + 0.75f * light, 0.45f, 1.2f);
                c = {c.r * shade, c.g * shade, c.b * shade};
            }
            map.Set(px, py, Byte(c.r), Byte(c.g), Byte(c.b));
        }
    }
    for (const Bridge& bridge : island.roads().bridges())
        DrawSegment(map, bridge.from, bridge.to, bridge.width, {0.55f, 0.45f, 0.35f});
    // Tree crowns, so forests show their clearings and edges.
    const float pixelsPerMetre = static_cast<float>(map.width) / (2.0f * map.halfExtent);
    for (const TreeInstance& tree : island.trees()) {
        const talon::Vector2 p = map.PixelOf(tree.position.x, tree.position.z);
        const float radius = std::max(0.5f, 2.6f * tree.scale * pixelsPerMetre);
        const Rgb crown = tree.kind == TreeKind::Pine ? Rgb{0.10f, 0.28f, 0.14f} : Rgb{0.16f, 0.36f, 0.12f};
        const int r = static_cast<int>(std::ceil(radius));
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const float d = std::sqrt(static_cast<float>(x * x + y * y));
                // The outer pixel of a crown is blended at half strength to soften its rim; a
                // crown less than one pixel in radius gets only that. Overlapping crowns blend
                // again, so dense forest comes closer to the crown colour.
                if (d <= radius) map.Blend(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y, Byte(crown.r), Byte(crown.g), Byte(crown.b), d <= radius - 1.0f ? 0.9f : 0.5f);
            }
    }
    for (const PropPlacement& prop : island.props()) {
        // Fences and rocks are handled before the size test below, which would drop short fence
        // pieces and small rocks.
        if (prop.kind == "fence") {
            float sine, cosine;
            worldmath::SinCosDegrees(prop.yaw, sine, cosine);
            const talon::Vector3 along{sine * prop.size.z * 0.5f, 0.0f, cosine * prop.size.z * 0.5f};
            DrawSegment(map, prop.position - along, prop.position + along, 0.6f, {0.45f, 0.32f, 0.2f});
            continue;
        }
        if (prop.kind == "rock") {
            DrawSegment(map, prop.position, prop.position, prop.size.x, {0.55f, 0.53f, 0.5f});
            continue;
        }
        // Bridges were drawn from the road data above; going on would paint them as buildings.
        if (prop.kind == "bridge") continue;
        // Only props under 3 metres both ways are left out: a lamp goes, a billboard 8 by 0.5
        // stays.
        if (prop.size.x < 3.0f && prop.size.z < 3.0f) continue;
        // Buildings and large props as their footprint, drawn along their heading.
        float sine, cosine;
        worldmath::SinCosDegrees(prop.yaw, sine, cosine);
        const talon::Vector3 along{sine * prop.size.z * 0.5f, 0.0f, cosine * prop.size.z * 0.5f};
        DrawSegment(map, prop.position - along, prop.position + along, prop.size.x, {0.62f, 0.30f, 0.24f});
    }
    return map;
}
