/*
 * Builds the named basic shapes and reads generated meshes from JSON. The Make functions add
 * vertices with outward normals and then index them, mostly through the ring, cap and quad
 * helpers; finish then turns each triangle to agree with its normals, so the helpers need not care
 * about winding. FindMesh is the way in by name: a plain name goes to the GetPrimitive cache, and
 * one with a slash goes to Resources, whose mesh loader is registered here. JSON input is checked
 * in full before its indices are used to look up vertices.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace talon {
namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t addVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Takes the corners in order around the edge and splits the quad along a to c.
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

// Call it last: orienting needs all normals in place, and SetColor sizes the colours to the
// vertices present at that moment.
std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m) {
    OrientTriangles(*m);
    m->SetColor(Color::white);
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
}

// A ring of `segments` vertices at height y with the given radius; normals from `normalOf`.
void addRing(Mesh& m, int segments, float y, float radius, float v, const std::function<Vector3(float)>& normalOf) {
    // Makes segments + 1 vertices, the last at the position of the first, so u can end at 1 there
    // instead of running back to 0 across the final face.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        addVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, normalOf(a), {static_cast<float>(i) / segments, v});
    }
}

void joinRings(Mesh& m, uint32_t lower, uint32_t upper, int segments) {
    // Both rings need the same segment count; the closing vertex makes i + 1 valid without
    // wrapping round.
    for (int i = 0; i < segments; ++i) addQuad(m, lower + i, upper + i, upper + i + 1, lower + i + 1);
}

void addCap(Mesh& m, int segments, float y, float radius, float normalY) {
    // The cap has vertices of its own even where the side has some at the same place, so its flat
    // normals leave a sharp rim.
    uint32_t centre = addVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        addVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, {0, normalY, 0},
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i) m.triangles.insert(m.triangles.end(), {centre, first + i, first + i + 1});
}

}  // namespace

// Needs a normal for each vertex and indices in range, as it checks neither. Swapping two corners
// reverses a triangle whose face points against the sum of its normals.
void OrientTriangles(Mesh& m) {
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        Vector3 hint = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, hint) < 0) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
    }
}

std::shared_ptr<Mesh> MakeBox(const Vector3& size) {
    auto m = std::make_shared<Mesh>("box");
    Vector3 h = size * 0.5f;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Picks a helper axis that is not parallel to the normal, since their cross product would
        // otherwise be zero.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        // Each face has four vertices of its own for hard edges, 24 in all. For size (2, 4, 6) the
        // +x face has u along y and v along z, so corner (-1, -1) lands at (1, -2, -3).
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            addVertex(*m, (n + u * c[0] + v * c[1]) * h, n, {(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        addQuad(*m, base, base + 1, base + 2, base + 3);
    }
    return finish(m);
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>("sphere");
    for (int r = 0; r <= rings; ++r) {
        // Both poles are whole rings of almost no radius, so every strip between rings can be
        // joined in the same way.
        float phi = kPi * r / rings;  // 0 at the top
        float y = std::cos(phi), ringRadius = std::sin(phi);
        addRing(*m, segments, y * radius, ringRadius * radius, 1.0f - static_cast<float>(r) / rings,
                [&](float a) { return Vector3(std::sin(a) * ringRadius, y, std::cos(a) * ringRadius); });
    }
    // Rings are stored from the top down with segments + 1 vertices each, so ring r + 1 is the
    // lower one.
    for (int r = 0; r < rings; ++r) joinRings(*m, (r + 1) * (segments + 1), r * (segments + 1), segments);
    return finish(m);
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>("cylinder");
    auto side = [](float a) { return Vector3(std::sin(a), 0, std::cos(a)); };
    addRing(*m, segments, -height / 2, radius, 0, side);
    addRing(*m, segments, height / 2, radius, 1, side);
    // The bottom ring starts at 0 and the top ring at segments + 1, so both must be added before
    // the caps.
    joinRings(*m, 0, segments + 1, segments);
    addCap(*m, segments, height / 2, radius, 1);
    addCap(*m, segments, -height / 2, radius, -1);
    return finish(m);
}

std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>("cone");
    // Tilts the side normal to stand square on the slope, and needs a height other than 0. With
    // radius 1 and height 2 the normal is along (1, 0.5) and the side runs along (1, -2), whose
    // dot product is 0.
    float slope = radius / height;
    auto side = [slope](float a) { return glm::normalize(Vector3(std::sin(a), slope, std::cos(a))); };
    addRing(*m, segments, -height / 2, radius, 0, side);
    // The tip is a ring of zero radius so each side face keeps its own normal.
    addRing(*m, segments, height / 2, 0.0f, 1, side);
    // One triangle per segment is enough, as the second of a quad would have two corners at the
    // tip and no area.
    for (int i = 0; i < segments; ++i)
        m->triangles.insert(m->triangles.end(), {static_cast<uint32_t>(i), static_cast<uint32_t>(segments + 1 + i),
                                                 static_cast<uint32_t>(i + 1)});
    addCap(*m, segments, -height / 2, radius, -1);
    return finish(m);
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int rings) {
    auto m = std::make_shared<Mesh>("capsule");
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height under twice
    // the radius gives 0, which leaves a sphere.
    float half = std::max(0.0f, height / 2 - radius);
    // Upper hemisphere (top to equator), then lower (equator to bottom); the cylinder part is
    // the strip between the two equators.
    int total = 0;
    for (int hemi = 0; hemi < 2; ++hemi)
        for (int r = 0; r <= rings; ++r) {
            // The first half sweeps from 0 to 90 degrees and the second from 90 to 180, so the
            // equator is added twice, once at each end of the straight part.
            float phi = kPi * 0.5f * (hemi == 0 ? static_cast<float>(r) / rings : 1.0f + static_cast<float>(r) / rings);
            float y = std::cos(phi), ringRadius = std::sin(phi);
            float offset = hemi == 0 ? half : -half;
            addRing(*m, segments, y * radius + offset, ringRadius * radius, 0.5f + (y * radius + offset) / height,
                    [&](float a) { return Vector3(std::sin(a) * ringRadius, y, std::cos(a) * ringRadius); });
            ++total;
        }
    for (int r = 0; r + 1 < total; ++r) joinRings(*m, (r + 1) * (segments + 1), r * (segments + 1), segments);
    return finish(m);
}

std::shared_ptr<Mesh> MakePlane(float size, int cells) {
    auto m = std::make_shared<Mesh>("plane");
    // At least one cell, which also keeps the divisions below from dividing by zero.
    cells = std::max(1, cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            addVertex(*m, {(static_cast<float>(x) / cells - 0.5f) * size, 0, (static_cast<float>(z) / cells - 0.5f) * size},
                      {0, 1, 0}, {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Rows hold cells + 1 vertices: with 2 cells, the cell at x 1, z 1 starts at 4 and
            // uses 4, 5, 8 and 7.
            uint32_t a = z * (cells + 1) + x;
            addQuad(*m, a, a + 1, a + cells + 2, a + cells + 1);
        }
    return finish(m);
}

std::shared_ptr<Mesh> MakeQuad(float size) {
    auto m = std::make_shared<Mesh>("quad");
    float h = size / 2;
    addVertex(*m, {-h, -h, 0}, {0, 0, -1}, {0, 0});
    addVertex(*m, {h, -h, 0}, {0, 0, -1}, {1, 0});
    addVertex(*m, {h, h, 0}, {0, 0, -1}, {1, 1});
    addVertex(*m, {-h, h, 0}, {0, 0, -1}, {0, 1});
    addQuad(*m, 0, 1, 2, 3);
    return finish(m);
}

std::shared_ptr<Mesh> MakeSkyDome(const Color& zenith, const Color& horizon, const Color& ground, float radius) {
    auto m = MakeSphere(radius, 24, 12);
    m->name = "skydome";
    for (auto& n : m->normals) n = -n;  // seen from inside
    // Must follow the flipped normals, which now ask for the opposite winding; this turns the
    // triangles to face inwards.
    OrientTriangles(*m);
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        float y = m->vertices[i].y / radius;
        // The power brings the zenith colour in sooner: half way up it is already at about 0.66.
        // Below the horizon the ground colour is complete at a depth of a quarter of the radius.
        m->colors[i] = y >= 0 ? Lerp(horizon, zenith, std::pow(y, 0.6f)) : Lerp(horizon, ground, std::min(1.0f, -y * 4));
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> GetPrimitive(const std::string& name) {
    // All callers of a name share one mesh, so an edit to it shows everywhere; MeshFilter::mesh()
    // makes a copy for that purpose. "box" and "cube" are cached separately, as two meshes of the
    // same shape.
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    static const std::map<std::string, std::function<std::shared_ptr<Mesh>()>> makers = {
        {"box", [] { return MakeBox(); }},
        {"cube", [] { return MakeBox(); }},
        {"sphere", [] { return MakeSphere(); }},
        {"cylinder", [] { return MakeCylinder(); }},
        {"cone", [] { return MakeCone(); }},
        {"capsule", [] { return MakeCapsule(); }},
        {"plane", [] { return MakePlane(); }},
        {"quad", [] { return MakeQuad(); }},
        {"skydome", [] {
             return MakeSkyDome({0.27f, 0.5f, 0.85f, 1}, {0.82f, 0.9f, 0.95f, 1}, {0.55f, 0.6f, 0.6f, 1});
         }},
    };
    auto maker = makers.find(name);
    if (maker == makers.end()) return nullptr;
    auto mesh = maker->second();
    cache[name] = mesh;
    return mesh;
}

std::vector<std::string> PrimitiveNames() {
    // Leaves out "cube", which GetPrimitive also accepts and builds just like "box".
    return {"box", "sphere", "cylinder", "cone", "capsule", "plane", "quad", "skydome"};
}

std::shared_ptr<Mesh> FindMesh(const std::string& name) {
    if (name.find('/') == std::string::npos) return GetPrimitive(name);
    return Resources::Load<Mesh>(name);
}

namespace {

// Reads a flat number array of `stride` values per element; false when it is not one.
bool readFloats(const Json& j, const char* key, size_t stride, std::vector<float>& out) {
    out.clear();
    // An absent key counts as success with an empty array, which is how normals, colours and
    // texture coordinates can be optional.
    if (!j.contains(key)) return true;
    const Json& a = j[key];
    if (!a.is_array() || a.size() % stride != 0) return false;
    out.reserve(a.size());
    for (const Json& v : a) {
        if (!v.is_number()) return false;
        out.push_back(v.get<float>());
    }
    return true;
}

std::shared_ptr<Mesh> refuse(const std::string& name, const char* why) {
    std::string message = "mesh \"";
    message.append(name).append("\": ").append(why);
    Log::Warning(message);
    return nullptr;
}

std::shared_ptr<Mesh> meshFromJson(const std::string& name, const Json& j) {
    std::vector<float> positions, normals, colors, uvs;
    const bool arrays = j.is_object() && readFloats(j, "vertices", 3, positions) &&
                        readFloats(j, "normals", 3, normals) && readFloats(j, "colors", 3, colors) &&
                        readFloats(j, "uv", 2, uvs) && j.contains("triangles") && j["triangles"].is_array();
    // Missing positions pass readFloats but give a count of 0, which the next check refuses.
    const size_t count = positions.size() / 3;
    if (!arrays || count == 0 || (!normals.empty() && normals.size() != positions.size()) ||
        (!colors.empty() && colors.size() != positions.size()) || (!uvs.empty() && uvs.size() / 2 != count)) {
        return refuse(name, "the vertex arrays are missing or of different lengths");
    }
    auto mesh = std::make_shared<Mesh>(name);
    for (size_t i = 0; i < count; ++i) {
        mesh->vertices.emplace_back(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
        if (!normals.empty()) mesh->normals.emplace_back(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
        if (!colors.empty()) mesh->colors.emplace_back(colors[3 * i], colors[3 * i + 1], colors[3 * i + 2], 1.0f);
        mesh->uv.push_back(uvs.empty() ? Vector2(0.0f) : Vector2(uvs[2 * i], uvs[2 * i + 1]));
    }
    for (const Json& index : j["triangles"]) {
        // Negative and fractional numbers fail the unsigned test, and the 64-bit comparison comes
        // before the narrowing to 32 bits, so a huge index can't wrap into range.
        if (!index.is_number_unsigned() || index.get<uint64_t>() >= count) {
            return refuse(name, "a triangle index is out of range");
        }
        mesh->triangles.push_back(index.get<uint32_t>());
    }
    // The range was checked above, so only a count that is not a multiple of three can fail here.
    if (!mesh->IsValid()) {
        return refuse(name, "the triangle list is not whole triangles");
    }
    // Without normals the file's winding decides which way the faces point; with them, the normals
    // decide and the winding is made to follow.
    if (mesh->normals.empty()) mesh->RecalculateNormals();
    else OrientTriangles(*mesh);
    if (mesh->colors.empty()) mesh->SetColor(Color::white);
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// The value only serves to run the call: the loader is registered while this variable is
// initialised.
const bool meshLoaderRegistered = [] {
    RegisterMeshLoader();
    return true;
}();

}  // namespace

void RegisterMeshLoader() {
    Resources::RegisterLoader<Mesh>([](const std::string& name) -> std::shared_ptr<Mesh> {
        auto json = Resources::LoadJson(name);
        return json ? meshFromJson(name, *json) : nullptr;
    });
}

}  // namespace talon
