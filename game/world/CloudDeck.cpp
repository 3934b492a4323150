/*
 * Builds a layer of cloud quads once, in Awake, and afterwards only turns the whole object.
 * build() works in two passes: it draws the random values of every cloud into a list and sorts it,
 * then writes four vertices and two triangles for each. Changing the shape, seed or colour fields
 * after Awake leaves the mesh as it was, while drift is read every frame.
 */
#include "game/world/CloudDeck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace {

// A small deterministic stream of numbers in 0..1.
class Draws {
public:
    explicit Draws(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    float next() {
        state_ += 0x6d2b79f5u;
        uint32_t z = state_;
        z = (z ^ (z >> 15)) * (z | 1u);
        z ^= z + (z ^ (z >> 7)) * (z | 61u);
        // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
        // and 1 is never returned.
        return static_cast<float>((z ^ (z >> 14)) & 0xffffff) / 16777216.0f;
    }
    float between(float a, float b) { return a + (b - a) * next(); }

private:
    uint32_t state_;
};

// Held in a list first, because the clouds must be sorted before any vertex is written.
struct Cloud {
    float azimuth, elevation, width;  // radians, radians, world units
    int cell;
    bool mirrored;
};

constexpr int kAtlasColumns = 2, kAtlasRows = 4;

}  // namespace

void CloudDeck::Awake() { build(); }

void CloudDeck::Update() {
    if (talon::RenderSystem::NobodyLooks()) return;  // only ever seen
    // World space keeps the turn about the world's vertical even if the object is tilted.
    if (drift != 0.0f) transform()->Rotate({0.0f, drift * talon::Time::deltaTime, 0.0f}, talon::Space::World);
}

void CloudDeck::build() {
    // Each cloud takes five draws in a fixed order: azimuth, elevation, width, cell, mirroring.
    // Adding, dropping or reordering one changes the sky that every existing seed gives.
    Draws draws(static_cast<uint32_t>(seed));
    std::vector<Cloud> clouds;
    const float toRadians = 3.14159265f / 180.0f;
    for (int i = 0; i < std::max(count, 0); ++i) {
        Cloud c;
        // Spread round the sky in equal sectors, each cloud somewhere in its own.
        c.azimuth = (i + draws.between(0.1f, 0.9f)) * 6.2831853f / std::max(count, 1);
        c.elevation = draws.between(minElevation, maxElevation) * toRadians;
        // The width has to be known before the elevation is raised below. With width 180, aspect
        // 0.5 and radius 400 the lowest centre is atan(27 / 400) + 0.3, about 4.16 degrees, so a
        // draw of 4 degrees is lifted to that.
        c.width = draws.between(minWidth, maxWidth);
        // Its flat base (a fifth of the way up the picture) stays above the horizon.
        c.elevation = std::max(c.elevation, std::atan(0.3f * c.width * aspect / radius) + 0.3f * toRadians);
        c.cell = static_cast<int>(draws.next() * kAtlasColumns * kAtlasRows) % (kAtlasColumns * kAtlasRows);
        c.mirrored = draws.next() < 0.5f;
        clouds.push_back(c);
    }
    // The order of triangles in the mesh follows this list, so the sort has to come before the
    // quads are built.
    std::sort(clouds.begin(), clouds.end(), [](const Cloud& a, const Cloud& b) { return a.elevation < b.elevation; });

    auto mesh = std::make_shared<talon::Mesh>("clouds");
    for (const Cloud& c : clouds) {
        // A unit vector: azimuth 0 points along +z, and elevation lifts it towards +y.
        const talon::Vector3 out(std::cos(c.elevation) * std::sin(c.azimuth), std::sin(c.elevation),
                                 std::cos(c.elevation) * std::cos(c.azimuth));
        const talon::Vector3 centre = out * radius;
        // Needs an elevation short of 90 degrees: straight up, the cross product would be zero and
        // have no direction.
        const talon::Vector3 right = glm::normalize(glm::cross(talon::Vector3Up, out));
        // Already of unit length, as out and right are perpendicular unit vectors.
        const talon::Vector3 up = glm::cross(out, right);
        const float halfW = c.width * 0.5f, halfH = c.width * aspect * 0.5f;
        // Low clouds are far off: the horizon's colour and thinner.
        const float far = 1.0f - std::clamp(c.elevation / (15.0f * toRadians), 0.0f, 1.0f);
        // far runs from 1 at the horizon to 0 at 15 degrees and above. At 6 degrees it is 0.6,
        // giving a 15% blend to the horizon's colour and 0.88 of the tint's alpha.
        talon::Color colour = talon::Lerp(tint, horizonColor * tint, 0.25f * far);
        colour.a = tint.a * (1.0f - 0.2f * far);
        // Cells count along the columns first: cell 5 is column 1, row 2, so u runs 0.5 to 1 and v
        // 0.5 to 0.75.
        const float u0 = static_cast<float>(c.cell % kAtlasColumns) / kAtlasColumns, u1 = u0 + 1.0f / kAtlasColumns;
        const float v0 = static_cast<float>(c.cell / kAtlasColumns) / kAtlasRows, v1 = v0 + 1.0f / kAtlasRows;
        // Only u is swapped, so a mirrored cloud keeps its flat base at the bottom.
        const float left = c.mirrored ? u1 : u0, rightU = c.mirrored ? u0 : u1;
        // Taken before the four corners are added, since the quad's indices are offsets from it.
        const uint32_t first = static_cast<uint32_t>(mesh->vertices.size());
        const talon::Vector3 corners[4] = {centre - right * halfW - up * halfH, centre + right * halfW - up * halfH,
                                           centre + right * halfW + up * halfH, centre - right * halfW + up * halfH};
        const talon::Vector2 uvs[4] = {{left, v0}, {rightU, v0}, {rightU, v1}, {left, v1}};
        for (int k = 0; k < 4; ++k) {
            mesh->vertices.push_back(corners[k]);
            mesh->normals.push_back(-out);
            mesh->uv.push_back(uvs[k]);
            mesh->colors.push_back(colour);
        }
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->triangles.push_back(first + index);
    }
    talon::OrientTriangles(*mesh);  // facing the centre, as the normals do
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    mesh_ = mesh;
    // Without a renderer the mesh is still kept in mesh_ and can be read through mesh().
    if (auto* renderer = gameObject()->GetComponent<talon::MeshRenderer>()) renderer->setMesh(mesh);
}

TALON_REGISTER(CloudDeck, talon::TypeBuilder<CloudDeck>("CloudDeck")
                              .field("count", &CloudDeck::count)
                              .field("seed", &CloudDeck::seed)
                              .field("radius", &CloudDeck::radius)
                              .field("minElevation", &CloudDeck::minElevation)
                              .field("maxElevation", &CloudDeck::maxElevation)
                              .field("minWidth", &CloudDeck::minWidth)
                              .field("maxWidth", &CloudDeck::maxWidth)
                              .field("aspect", &CloudDeck::aspect)
                              .field("tint", &CloudDeck::tint)
                              .field("horizonColor", &CloudDeck::horizonColor)
                              .field("drift", &CloudDeck::drift));
