/*
 * Builds the plant models in code and paints the pictures that stand in for them at a distance.
 * Each species is appended part by part into one mesh standing at about y = 0, then shaded by
 * height; Prototype measures the finished mesh and has SidePicture rasterise it on the CPU to
 * those same measures. The picture takes its colours from the mesh, so the shading has to be done
 * before Prototype runs. Tints and grass blades get their variation from Hash01, which depends on
 * nothing but its arguments, so the same inputs give the same look again.
 */
#include "game/world/TreeModels.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/world/PropShapes.h"

using talon::Color;
using talon::Image;
using talon::Matrix4;
using talon::Mesh;
using talon::Vector3;

namespace {

// Scales about the origin first and moves afterwards, so `size` does not stretch `centre`.
Matrix4 At(Vector3 centre, Vector3 size) { return glm::scale(glm::translate(Matrix4(1.0f), centre), size); }

// The cylinder is 1 across and 2 high before scaling, hence twice the radius but half the height:
// radius 0.2 and height 2.4 give factors 0.4 and 1.2. Raising it by half its height stands it on y
// = 0.
void Trunk(Mesh& m, float radius, float height, const Color& bark) {
    m.Append(*talon::MakeCylinder(0.5f, 2.0f, 6), At({0, 0.5f * height, 0}, {2 * radius, 0.5f * height, 2 * radius}), bark);
}

void Crown(Mesh& m, uint32_t variant, Vector3 centre, Vector3 size, const Color& leaves) {
    m.Append(PropShapes::Blob(variant), At(centre, size), leaves);
}

void Cone(Mesh& m, float base, float radius, float height, const Color& needles) {
    m.Append(*talon::MakeCone(0.5f, 1.0f, 9), At({0, base + 0.5f * height, 0}, {2 * radius, height, 2 * radius}), needles);
}

// Light in the crown's crest, shade deep in it and at its foot (what the leaves above keep
// from the lower ones).
void ShadeByHeight(Mesh& m, float from, float to) {
    // Vertices without a colour become white, so the loop can index both arrays alike.
    m.colors.resize(m.vertices.size(), Color::white);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const float t = std::clamp((m.vertices[i].y - from) / std::max(to - from, 0.01f), 0.0f, 1.0f);
        // Runs from 0.62 at or below `from` to 1.07 at or above `to`, so a trunk under the crown
        // is darkened too. It multiplies the colours already there: call it once, after the last
        // part is appended.
        const float k = 0.62f + 0.45f * t;
        Color& c = m.colors[i];
        c = Color(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a);
    }
}

std::shared_ptr<Mesh> Pine() {
    auto m = std::make_shared<Mesh>("tree-pine");
    Trunk(*m, 0.2f, 2.4f, Color(0.4f, 0.28f, 0.19f, 1));
    const Color needles(0.16f, 0.38f, 0.22f, 1);
    // Each tier starts below the tip of the one beneath (2.8 against 4.4), which leaves no gap
    // between them. The last tip, 5.9 + 2.6, is the 8.5 where the shading ends.
    Cone(*m, 1.1f, 1.9f, 3.3f, needles);
    Cone(*m, 2.8f, 1.55f, 3.0f, needles * 1.05f);
    Cone(*m, 4.4f, 1.15f, 2.7f, needles * 1.1f);
    Cone(*m, 5.9f, 0.72f, 2.6f, needles * 1.15f);
    ShadeByHeight(*m, 0.5f, 8.5f);
    return m;
}

std::shared_ptr<Mesh> Broadleaf() {
    auto m = std::make_shared<Mesh>("tree-broadleaf");
    const Color bark(0.42f, 0.3f, 0.2f, 1);
    Trunk(*m, 0.26f, 3.6f, bark);
    m->Append(*talon::GetPrimitive("box"), glm::rotate(At({0.45f, 3.2f, 0}, {1.0f, 0.14f, 0.14f}), glm::radians(35.0f), Vector3(0, 0, 1)), bark);
    const Color leaves(0.3f, 0.54f, 0.22f, 1);
    Crown(*m, 0, {0, 5.0f, 0}, {4.0f, 3.6f, 4.0f}, leaves);
    Crown(*m, 1, {1.25f, 4.2f, 0.5f}, {2.6f, 2.3f, 2.6f}, leaves * 0.95f);
    Crown(*m, 2, {-1.1f, 4.4f, -0.7f}, {2.5f, 2.2f, 2.5f}, leaves * 1.03f);
    Crown(*m, 1, {0.2f, 6.4f, -0.4f}, {2.6f, 2.1f, 2.6f}, leaves * 1.08f);
    ShadeByHeight(*m, 2.8f, 7.4f);
    return m;
}

std::shared_ptr<Mesh> Birch() {
    auto m = std::make_shared<Mesh>("tree-birch");
    Trunk(*m, 0.14f, 5.6f, Color(0.88f, 0.87f, 0.82f, 1));
    // The dark bands of the bark.
    for (float y : {0.9f, 1.8f, 2.9f, 3.9f})
        m->Append(*talon::GetPrimitive("box"), At({0, y, 0.1f}, {0.2f, 0.12f, 0.1f}), Color(0.15f, 0.15f, 0.14f, 1));
    const Color leaves(0.52f, 0.66f, 0.26f, 1);
    Crown(*m, 2, {0, 6.2f, 0}, {2.4f, 4.0f, 2.4f}, leaves);
    Crown(*m, 0, {0.55f, 5.0f, 0.3f}, {1.7f, 2.4f, 1.7f}, leaves * 0.95f);
    Crown(*m, 1, {-0.35f, 7.6f, -0.2f}, {1.5f, 2.2f, 1.5f}, leaves * 1.06f);
    // The range is that of the crown: the lowest blob's foot is 5.0 - 1.2 and the highest one's
    // top 7.6 + 1.1. Move a blob and these numbers have to follow.
    ShadeByHeight(*m, 3.8f, 8.7f);
    return m;
}

std::shared_ptr<Mesh> Bush() {
    auto m = std::make_shared<Mesh>("bush");
    const Color leaves(0.27f, 0.46f, 0.2f, 1);
    Crown(*m, 0, {0, 0.65f, 0}, {2.0f, 1.4f, 2.0f}, leaves);
    Crown(*m, 1, {0.75f, 0.5f, 0.35f}, {1.4f, 1.0f, 1.4f}, leaves * 1.05f);
    Crown(*m, 2, {-0.55f, 0.45f, -0.5f}, {1.3f, 0.95f, 1.3f}, leaves * 0.95f);
    ShadeByHeight(*m, 0.0f, 1.4f);
    return m;
}

talon::TreePrototype Prototype(const char* name, std::shared_ptr<Mesh> mesh, const std::shared_ptr<talon::Material>& lit) {
    // The bounds are read just below to size the picture, so they must be brought up to date
    // first.
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    const talon::Bounds& b = mesh->bounds();
    // Twice the farthest reach from the y axis, not max minus min: SidePicture puts x = 0 in the
    // middle column, so a lopsided crown needs the same room on both sides.
    const float width = 2.0f * std::max({-b.min.x, b.max.x, -b.min.z, b.max.z}) + 0.1f, height = b.max.y + 0.05f;
    talon::TreePrototype p;
    p.name = name;
    p.mesh = mesh;
    p.material = lit;
    // 128 pixels along the longer side, the other as the model's proportions ask.
    const int pixelsHigh = width > height ? std::max(16, static_cast<int>(std::lround(128.0f * height / width))) : 128;
    // A model 3.9 m wide and 8.55 m high gets 58 by 128 pixels. The floor of 16 keeps a very
    // slender one from shrinking to a few columns.
    const int pixelsWide = width > height ? 128 : std::max(16, static_cast<int>(std::lround(128.0f * width / height)));
    p.billboard = std::make_shared<talon::Texture>(TreeModels::SidePicture(*mesh, width, height, pixelsWide, pixelsHigh),
                                                   std::string("tree picture ") + name);
    p.billboard->wrapMode = talon::TextureWrap::Clamp;
    // These must be the measures given to SidePicture, or the picture would show at another scale
    // than the model.
    p.billboardSize = {width, height};
    return p;
}

// Mixes a position and a salt into a number from 0 to 1, both ends included. Positions are rounded
// to quarter units, so 10.0 and 10.1 give the same value while 10.2 gives another. Different salts
// give separate values for the same place.
float Hash01(float x, float z, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(static_cast<int>(std::lround(x * 4.0f))) * 0x9E3779B1u ^
                 static_cast<uint32_t>(static_cast<int>(std::lround(z * 4.0f))) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

}  // namespace

std::vector<talon::TreePrototype> TreeModels::Prototypes() {
    // One material serves all the prototypes, so a change to it reaches each species.
    auto lit = std::make_shared<talon::Material>("Tree", talon::ShaderKind::Lit);
    lit->windSway = 0.0018f;  // a crown 9 m up sways about 15 cm
    return {Prototype("pine", Pine(), lit), Prototype("broadleaf", Broadleaf(), lit), Prototype("birch", Birch(), lit),
            Prototype("bush", Bush(), lit)};
}

Color TreeModels::TintAt(const Vector3& p) {
    // Brightness lies between 0.86 and 1.10. The second salt keeps the hue independent of it: warm
    // = 1 scales red by 1.08 and blue by 0.90, warm = 0 by 0.94 and 1.04.
    const float light = 0.86f + 0.24f * Hash01(p.x, p.z, 1);
    const float warm = Hash01(p.x, p.z, 2);  // towards yellow-green, or towards blue-green
    return Color(light * (0.94f + 0.14f * warm), light, light * (1.04f - 0.14f * warm), 1);
}

// A small orthographic rasteriser with a depth buffer. The ground, y = 0, falls on the bottom edge
// and y = `height` on the top one; whatever lies outside the frame is clipped.
Image TreeModels::SidePicture(const Mesh& mesh, float width, float height, int pixelsWide, int pixelsHigh) {
    Image image(pixelsWide, pixelsHigh, {0, 0, 0, 0});
    std::vector<float> depth(static_cast<size_t>(pixelsWide) * pixelsHigh, 1e30f);
    const Vector3 sun = glm::normalize(Vector3(-0.45f, 0.75f, -0.5f));
    auto toPixel = [&](const Vector3& v) {
        return talon::Vector2((v.x / width + 0.5f) * static_cast<float>(pixelsWide), (1.0f - v.y / height) * static_cast<float>(pixelsHigh));
    };
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        const Vector3 &a = mesh.vertices[i0], &b = mesh.vertices[i1], &c = mesh.vertices[i2];
        Vector3 n = glm::cross(b - a, c - a);
        // A triangle without area has no direction, and normalising its zero normal would give
        // NaN.
        if (glm::length(n) <= 0.0f) continue;
        n = glm::normalize(n);
        // The stored normal decides which side faces out, so the winding order does not affect the
        // light.
        if (i0 < mesh.normals.size() && glm::dot(n, mesh.normals[i0]) < 0.0f) n = -n;
        const Color base = i0 < mesh.colors.size() ? (mesh.colors[i0] + mesh.colors[i1] + mesh.colors[i2]) * (1.0f / 3.0f) : Color::white;
        const float light = 0.5f + 0.6f * std::max(0.0f, glm::dot(n, sun));
        const talon::Color32 colour{static_cast<uint8_t>(std::clamp(base.r * light, 0.0f, 1.0f) * 255.0f),
                                    static_cast<uint8_t>(std::clamp(base.g * light, 0.0f, 1.0f) * 255.0f),
                                    static_cast<uint8_t>(std::clamp(base.b * light, 0.0f, 1.0f) * 255.0f), 255};
        const talon::Vector2 p0 = toPixel(a), p1 = toPixel(b), p2 = toPixel(c);
        const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        // Seen edge-on, the triangle covers no pixels, and the weights below divide by this area.
        if (std::fabs(area) < 1e-6f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
        const int x1 = std::min(pixelsWide - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
        const int y1 = std::min(pixelsHigh - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Weights of the three corners at the pixel's centre, adding up to 1; a negative
                // one means the pixel is outside. Dividing by the signed area makes this hold for
                // either winding, so back faces are drawn too and the depth test sorts them out.
                const float w0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) / area;
                const float w1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                // Looking along +z: the smaller z is nearer.
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                float& d = depth[static_cast<size_t>(y) * pixelsWide + x];
                if (z >= d) continue;
                d = z;
                image.set(x, y, colour);
            }
    }
    // Spread the edge colours into the clear pixels, so that filtering never blends in black.
    for (int pass = 0; pass < 2; ++pass) {
        // Reads from `image` and writes to the copy, so colour moves exactly one pixel a pass
        // instead of running along the scan direction.
        Image spread = image;
        for (int y = 0; y < pixelsHigh; ++y)
            for (int x = 0; x < pixelsWide; ++x) {
                if (image.at(x, y).a != 0) continue;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= pixelsWide || ny >= pixelsHigh) continue;
                    talon::Color32 c = image.at(nx, ny);
                    // Clear black means no colour has arrived here yet. Pixels filled by the first
                    // pass are clear but coloured, and so serve as sources for the second.
                    if (c.a == 0 && !(c.r || c.g || c.b)) continue;
                    // Only the colour spreads; alpha stays 0, which keeps the outline as it was
                    // drawn.
                    c.a = 0;
                    spread.set(x, y, c);
                    break;
                }
            }
        image = spread;
    }
    return image;
}

Image TreeModels::GrassPicture() {
    const int w = 64, h = 64;
    Image img(w, h, {0, 0, 0, 0});
    auto blend = [](talon::Color32 a, talon::Color32 b, float t) {
        auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t); };
        return talon::Color32{l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), 255};
    };
    // Blades from dark roots to pale tips, leaning a little each their own way.
    for (int blade = 0; blade < 15; ++blade) {
        const float pick = Hash01(static_cast<float>(blade), 0.0f, 3);
        const int base = 3 + blade * 4;
        const int height = 30 + static_cast<int>(pick * 28.0f);
        const float lean = (Hash01(static_cast<float>(blade), 1.0f, 3) - 0.5f) * 22.0f;
        for (int y = 0; y < height; ++y) {
            const float t = static_cast<float>(y) / static_cast<float>(height);
            // The square keeps the root upright and puts most of the bend near the tip, at most 11
            // pixels sideways. Outer blades can lean past the edge, hence the test on x below;
            // rows need none, as a blade is at most 58 high.
            const int cx = base + static_cast<int>(lean * t * t);
            // Widths are 5, 3 and 1 pixels: a blade 40 high changes at rows 14 and 32.
            const int half = t < 0.35f ? 2 : (t < 0.8f ? 1 : 0);
            for (int x = cx - half; x <= cx + half; ++x)
                if (x >= 0 && x < w) img.set(x, h - 1 - y, blend({30, 72, 16, 255}, {120, 176, 62, 255}, t));
        }
    }
    // A few flower heads on their stalks: white, yellow and violet.
    const talon::Color32 petals[] = {{240, 240, 230, 255}, {250, 215, 60, 255}, {170, 110, 210, 255}};
    const int spots[][2] = {{12, 20}, {34, 14}, {52, 24}};
    for (int f = 0; f < 3; ++f) {
        const int fx = spots[f][0], fy = spots[f][1];
        // The stalk goes in first so that the head covers its top. A limit of 5 drops just the
        // corners of the 5 by 5 square, and the spots lie far enough inside the image to need no
        // bounds test.
        for (int y = fy; y < h; ++y) img.set(fx, y, {50, 100, 30, 255});
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy <= 5) img.set(fx + dx, fy + dy, dx == 0 && dy == 0 ? talon::Color32{240, 200, 60, 255} : petals[f]);
    }
    // The tuft's texture rows run from its root up.
    img.FlipRows();
    return img;
}
