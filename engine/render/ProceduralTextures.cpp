#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace talon {
namespace {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return static_cast<float>(hash(x, y, seed) & 0xffff) / 65535.0f;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float valueNoise(float u, float v, int period, uint32_t seed) {
    float fx = u * period, fy = v * period;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = smooth(fx - x0), ty = smooth(fy - y0);
    float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

uint8_t mix8(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::clamp(a + (b - a) * t + 0.5f, 0.0f, 255.0f));
}

Color32 mix(Color32 a, Color32 b, float t) {
    return {mix8(a.r, b.r, t), mix8(a.g, b.g, t), mix8(a.b, b.b, t), mix8(a.a, b.a, t)};
}

// Two noise colours with darker specks: the ground patterns differ only in their colours.
Image speckled(Color32 dark, Color32 light, uint32_t seed) {
    Image img = MakeNoise(128, 8, 4, dark, light, seed);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((hash(x, y, seed + 7) & 31) == 0) img.set(x, y, mix(img.at(x, y), {0, 0, 0, 255}, 0.25f));
    return img;
}

// A tree seen from the side, on a transparent background; `pine` gives a cone crown.
Image treeBillboard(bool pine) {
    const int w = 64, h = 128;
    Image img(w, h, {0, 0, 0, 0});
    Color32 trunk{92, 64, 40, 255};
    for (int y = h - 28; y < h; ++y)
        for (int x = w / 2 - 3; x <= w / 2 + 3; ++x) img.set(x, y, trunk);
    for (int y = 0; y < h - 20; ++y) {
        float t = static_cast<float>(y) / (h - 20);  // 0 top, 1 bottom of the crown
        float half = pine ? (2.0f + t * (w * 0.45f)) : std::sqrt(std::max(0.0f, 1.0f - (2 * t - 1) * (2 * t - 1))) * w * 0.45f;
        for (int x = 0; x < w; ++x) {
            float dx = std::fabs(x + 0.5f - w * 0.5f);
            if (dx > half) continue;
            float shade = 0.75f + 0.25f * lattice(x / 3, y / 3, 64, pine ? 11 : 12) - 0.2f * (dx / (half + 1));
            Color32 leaf = pine ? Color32{40, 92, 52, 255} : Color32{62, 120, 48, 255};
            img.set(x, y, mix({0, 0, 0, 255}, leaf, shade));
        }
    }
    return img;
}

Image grassBlades() {
    const int w = 64, h = 64;
    Image img(w, h, {0, 0, 0, 0});
    for (int blade = 0; blade < 9; ++blade) {
        int base = 4 + blade * 7;
        int height = 36 + static_cast<int>(hash(blade, 0, 3) % 24);
        float lean = (static_cast<float>(hash(blade, 1, 3) % 100) / 100.0f - 0.5f) * 10.0f;
        for (int y = 0; y < height; ++y) {
            float t = static_cast<float>(y) / height;
            int cx = base + static_cast<int>(lean * t * t);
            int halfW = t < 0.8f ? 2 : 1;
            for (int x = cx - halfW; x <= cx + halfW; ++x)
                img.set(x, h - 1 - y, mix({50, 100, 30, 255}, {130, 180, 70, 255}, t));
        }
    }
    return img;
}

Image skyGradient() {
    Image img(4, 128);
    for (int y = 0; y < img.height; ++y) {
        float t = static_cast<float>(y) / (img.height - 1);  // 0 zenith, 1 horizon and below
        Color32 c = t < 0.5f ? mix({70, 130, 210, 255}, {150, 195, 235, 255}, t * 2.0f)
                             : mix({150, 195, 235, 255}, {215, 230, 240, 255}, (t - 0.5f) * 2.0f);
        for (int x = 0; x < img.width; ++x) img.set(x, y, c);
    }
    return img;
}

float fractalNoise(float u, float v, int cells, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(u, v, cells << o, seed + o);
        weight += amp;
        amp *= 0.5f;
    }
    return sum / weight;
}

// Four tiling grey patterns about 0.5, one a channel, for the terrain shader: r grass (fine
// tufts), g dirt (clods and pebbles), b rock (cracks and strata), a sand (wind ripples).
Image groundDetail() {
    const int size = 256;
    Image img(size, size);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            const float tufts = fractalNoise(u, v, 32, 3, 11);
            const float clumps = fractalNoise(u, v, 4, 2, 12);
            const float grass = 0.5f + (tufts - 0.5f) * 1.4f + (clumps - 0.5f) * 0.3f;
            const float clods = fractalNoise(u, v, 8, 4, 13);
            const uint32_t speck = hash(x, y, 14) & 63;
            const float dirt = 0.5f + (clods - 0.5f) * 1.4f + (speck == 0 ? 0.3f : speck == 1 ? -0.3f : 0.0f);
            const float ridge = 1.0f - std::fabs(2.0f * fractalNoise(u, v, 4, 4, 15) - 1.0f);
            const float strata = 0.5f + 0.5f * std::sin(6.2831853f * (3.0f * v + 0.6f * fractalNoise(u, v, 2, 2, 16)));
            const float rock = 0.25f + 0.55f * std::pow(ridge, 3.0f) + 0.25f * strata;
            const float warp = fractalNoise(u, v, 2, 2, 17);
            const float ripples = 0.5f + 0.2f * std::sin(6.2831853f * (12.0f * v + 1.5f * warp)) + 0.25f * (fractalNoise(u, v, 16, 2, 18) - 0.5f);
            img.set(x, y, {byte(grass), byte(dirt), byte(rock), byte(ripples)});
        }
    return img;
}

// The sun for the sky: a small disc with a hard rim in a wide soft glow (alpha; the colour
// comes from the material, drawn additively).
Image sunDisc() {
    const int size = 128;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float disc = 1.0f - std::clamp((r - 0.09f) / 0.025f, 0.0f, 1.0f);
            const float glow = r >= 1.0f ? 0.0f : 0.6f * std::exp(-r * 5.0f) * (1.0f - r) + 0.25f * std::pow(1.0f - r, 3.0f);
            img.set(x, y, {255, 255, 255, static_cast<uint8_t>(std::clamp(disc + glow, 0.0f, 1.0f) * 255.0f + 0.5f)});
        }
    return img;
}

// Eight fair-weather clouds, 2 x 4 cells of 128 x 64 (cell k at column k % 2, row k / 2; row 0
// is the bottom of the picture): billows heaped on a flat base, lit from above and greyer
// underneath, edges frayed by noise and wholly clear along every cell's rim, so a quad shows
// no edge.
Image cloudAtlas() {
    const int cellW = 128, cellH = 64;
    Image img(cellW * 2, cellH * 4, {255, 255, 255, 0});
    for (int k = 0; k < 8; ++k) {
        struct Billow {
            float x, y, r;
        };
        std::vector<Billow> billows;
        const float base = 0.2f;  // of the cell's height
        const int count = 4 + static_cast<int>(hash(k, 0, 41) % 4);
        for (int b = 0; b < count; ++b) {
            const float t = (b + 0.5f) / count;                          // across the cloud
            const float jitter = (hash(k, b, 42) & 0xffff) / 65535.0f;  // 0..1
            const float hump = 1.0f - std::pow(2.0f * t - 1.0f, 2.0f);  // the middle stands tallest
            const float r = 0.15f + 0.19f * hump * (0.6f + 0.4f * jitter);  // in cell heights
            billows.push_back({0.35f + t * 1.3f + (jitter - 0.5f) * 0.12f, base + r * 0.55f, r});
        }
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                const float px = (x + 0.5f) / cellH, py = (y + 0.5f) / cellH;  // cell heights; px 0..2
                float density = -1.0f, up = 0.0f;
                for (const Billow& b : billows) {
                    const float dx = px - b.x, dy = py - b.y;
                    const float d = 1.0f - std::sqrt(dx * dx + dy * dy) / b.r;
                    if (d > density) {
                        density = d;
                        up = dy / b.r;  // -1 underneath .. 1 on top
                    }
                }
                const float fray = fractalNoise((x + 128.0f * (k % 2)) / 256.0f, (y + 64.0f * (k / 2)) / 256.0f, 16, 3, 43 + k);
                // Frayed only at the rim: no loose specks in the clear sky round the cloud.
                const float nearCloud = std::clamp((density + 0.15f) / 0.15f, 0.0f, 1.0f);
                density = density * smooth(std::clamp((py - base + 0.06f) / 0.12f, 0.0f, 1.0f)) + (fray - 0.5f) * 0.3f * nearCloud;
                float alpha = smooth(std::clamp((density - 0.02f) / 0.3f, 0.0f, 1.0f));
                const float rim = std::min({px, 2.0f - px, py, 1.0f - py});
                alpha *= smooth(std::clamp(rim / 0.08f, 0.0f, 1.0f));
                const float light = std::clamp(0.55f + 0.45f * up + 0.25f * (py - base), 0.0f, 1.0f);
                const Color32 c = mix({178, 190, 212, 255}, {255, 255, 255, 255}, std::sqrt(light));
                img.set((k % 2) * cellW + x, (k / 2) * cellH + y, {c.r, c.g, c.b, static_cast<uint8_t>(alpha * 255.0f + 0.5f)});
            }
    }
    return img;
}

// A dirt track seen from above, to multiply its colour by: u runs 8 m across (the centre line
// in the middle), v 6 m along (tiling). Two smooth, darker wheel ruts 1.7 m apart, a crown
// between them and edges going a little green, clods and pebbles elsewhere.
Image trackPattern() {
    const int w = 128, h = 64;
    Image img(w, h);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            const float across = std::fabs(u - 0.5f) * 8.0f;  // metres from the centre line
            const float rut = std::exp(-std::pow((across - 0.85f) / 0.24f, 2.0f));
            const float clods = fractalNoise(u, v, 8, 4, 61) - 0.5f;
            const uint32_t speck = hash(x, y, 62) & 31;
            float grey = 0.95f + clods * 0.28f * (1.0f - 0.7f * rut) + (speck == 0 ? 0.12f : speck == 1 ? -0.12f : 0.0f) * (1.0f - rut);
            grey *= 1.0f - 0.3f * rut * (0.8f + 0.4f * fractalNoise(u, v, 2, 2, 63));
            // Green creeping in along the crown and from the edges.
            const float green = 0.35f * std::clamp(1.0f - across / 0.45f, 0.0f, 1.0f) * fractalNoise(u, v, 4, 2, 64) +
                                std::clamp((across - 2.6f) / 1.4f, 0.0f, 1.0f) * (0.4f + 0.4f * fractalNoise(u, v, 4, 2, 65));
            img.set(x, y, {byte(grey * (1.0f - 0.25f * green)), byte(grey * (1.0f + 0.12f * green)), byte(grey * (1.0f - 0.45f * green)), 255});
        }
    return img;
}

using Maker = std::function<Image()>;
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> table = {
        {"checker", [] { return MakeChecker(64, 8, {255, 255, 255, 255}, {160, 160, 160, 255}); }},
        {"noise", [] { return MakeNoise(128, 8, 4, {96, 96, 96, 255}, {255, 255, 255, 255}, 1); }},
        {"grass", [] { return speckled({58, 102, 38, 255}, {104, 150, 60, 255}, 2); }},
        {"dirt", [] { return speckled({104, 78, 52, 255}, {150, 118, 82, 255}, 3); }},
        {"sand", [] { return speckled({196, 178, 128, 255}, {232, 216, 170, 255}, 4); }},
        {"rock", [] { return speckled({96, 94, 90, 255}, {150, 146, 140, 255}, 5); }},
        {"asphalt", [] { return speckled({52, 52, 56, 255}, {84, 84, 88, 255}, 6); }},
        {"water", [] { return MakeNoise(128, 4, 3, {40, 100, 150, 255}, {90, 160, 200, 255}, 7); }},
        {"bark", [] { return MakeNoise(64, 4, 3, {70, 48, 30, 255}, {120, 88, 60, 255}, 8); }},
        {"glow", [] { return MakeRadial(64, {255, 255, 255, 255}, 2.0f); }},
        {"ring", [] { return MakeRadial(64, {255, 255, 255, 255}, 2.0f, 0.8f); }},
        {"soft", [] { return MakeRadial(32, {255, 255, 255, 255}, 1.5f); }},
        {"spark", [] { return MakeRadial(32, {255, 255, 255, 255}, 6.0f); }},
        {"smoke", [] {
             Image img = MakeRadial(64, {255, 255, 255, 255}, 1.2f);
             Image noise = MakeNoise(64, 4, 3, {0, 0, 0, 255}, {255, 255, 255, 255}, 9);
             for (size_t i = 3; i < img.pixels.size(); i += 4)
                 img.pixels[i] = static_cast<uint8_t>(img.pixels[i] * (0.5f + noise.pixels[i - 3] / 510.0f));
             return img;
         }},
        {"tree-billboard", [] { return treeBillboard(false); }},
        {"pine-billboard", [] { return treeBillboard(true); }},
        {"grass-blade", grassBlades},
        {"ground", groundDetail},
        {"sky", skyGradient},
        {"sun", sunDisc},
        {"clouds", cloudAtlas},
        {"track", trackPattern},
    };
    return table;
}

}  // namespace

Image MakeChecker(int size, int cells, Color32 a, Color32 b) {
    Image img(size, size);
    int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.set(x, y, ((x / cell) + (y / cell)) % 2 ? b : a);
    return img;
}

Image MakeNoise(int size, int cells, int octaves, Color32 dark, Color32 light, uint32_t seed) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size, sum = 0, weight = 0, amp = 1;
            for (int o = 0; o < octaves; ++o) {
                sum += amp * valueNoise(u, v, cells << o, seed + o);
                weight += amp;
                amp *= 0.5f;
            }
            img.set(x, y, mix(dark, light, sum / weight));
        }
    return img;
}

Image MakeRadial(int size, Color32 color, float falloff, float ringRadius) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = ringRadius > 0 ? std::max(0.0f, 1.0f - std::fabs(r - ringRadius) * 8.0f)
                                     : std::pow(std::max(0.0f, 1.0f - r), falloff);
            Color32 c = color;
            c.a = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * color.a);
            img.set(x, y, c);
        }
    return img;
}

std::shared_ptr<Texture> MakeProceduralTexture(const std::string& name) {
    auto it = makers().find(name);
    if (it == makers().end()) return nullptr;
    auto texture = std::make_shared<Texture>(it->second(), "proc/" + name);
    bool sprite = name == "glow" || name == "ring" || name == "soft" || name == "spark" || name == "smoke" ||
                  name == "sky" || name == "sun" || name == "clouds" || name.find("billboard") != std::string::npos || name == "grass-blade";
    if (sprite) texture->wrapMode = TextureWrap::Clamp;
    // The ground's patterns cover most of the picture, seen at grazing angles: one mipmap level
    // a look-up costs a software rasteriser much less than a blend of two, and on noise the
    // step from one level to the next does not show.
    if (name == "ground" || name == "track") texture->filterMode = TextureFilter::Bilinear;
    return texture;
}

std::vector<std::string> ProceduralTextureNames() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : makers()) names.push_back(name);
    return names;
}

}  // namespace talon
