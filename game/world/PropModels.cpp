#include "game/world/PropModels.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"

using talon::Color;
using talon::Matrix4;
using talon::Mesh;
using talon::Vector3;

namespace {

Matrix4 Placed(const PropPlacement& prop) {
    return glm::rotate(glm::translate(Matrix4(1.0f), prop.position), glm::radians(prop.yaw), Vector3(0, 1, 0));
}

// Appends without the per-call bounds pass of Mesh::Append: islands merge thousands of parts.
void AppendPart(Mesh& out, const Mesh& part, const Matrix4& m, const Color& tint) {
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    out.colors.resize(out.vertices.size(), Color::white);
    out.normals.resize(out.vertices.size(), Vector3(0, 1, 0));
    out.uv.resize(out.vertices.size(), talon::Vector2(0.0f));
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        out.vertices.push_back(Vector3(m * talon::Vector4(part.vertices[i], 1.0f)));
        const Vector3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : Vector3(0, 1, 0);
        const float len = glm::length(n);
        out.normals.push_back(len > 0.0f ? n / len : Vector3(0, 1, 0));
        out.uv.push_back(i < part.uv.size() ? part.uv[i] : talon::Vector2(0.0f));
        out.colors.push_back((i < part.colors.size() ? part.colors[i] : Color::white) * tint);
    }
    for (uint32_t t : part.triangles) out.triangles.push_back(base + t);
}

// A wedge rising along +z: low edge at z = -0.5, high edge (height 1) at z = +0.5, 1 wide.
const Mesh& Wedge() {
    static const Mesh wedge = [] {
        Mesh m("wedge");
        const Vector3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f}, e{0.5f, 1, 0.5f}, f{-0.5f, 1, 0.5f};
        auto face = [&](std::initializer_list<Vector3> corners) {
            const auto base = static_cast<uint32_t>(m.vertices.size());
            std::vector<Vector3> v(corners);
            const Vector3 n = glm::normalize(glm::cross(v[1] - v[0], v[2] - v[0]));
            for (const Vector3& p : v) {
                m.vertices.push_back(p);
                m.normals.push_back(n);
            }
            for (uint32_t i = 1; i + 1 < v.size(); ++i) m.triangles.insert(m.triangles.end(), {base, base + i, base + i + 1});
        };
        face({a, f, e, b});     // the slope
        face({d, c, e, f});     // the high end
        face({a, b, c, d});     // underneath
        face({a, d, f});        // sides
        face({b, e, c});
        talon::OrientTriangles(m);
        return m;
    }();
    return wedge;
}

struct Part {
    const char* primitive;  // "box", "cylinder", "cone", "sphere", "wedge"
    Vector3 centre;         // in units of the prop's size, from its base centre
    Vector3 scale;          // in units of the prop's size
    Color colour;
};

const Mesh& PrimitiveMesh(const char* name) {
    if (std::string(name) == "wedge") return Wedge();
    return *talon::GetPrimitive(name);
}

// The primitives' own sizes: cylinders and capsules are 2 tall, the rest 1.
float PrimitiveHeight(const char* name) { return std::string(name) == "cylinder" ? 2.0f : 1.0f; }

void AppendParts(Mesh& out, const PropPlacement& prop, std::initializer_list<Part> parts) {
    const Matrix4 placed = Placed(prop);
    for (const Part& p : parts) {
        const Vector3 s = p.scale * prop.size;
        // Wedges stand on their base; other primitives are centred.
        const bool wedge = std::string(p.primitive) == "wedge";
        const Vector3 c = p.centre * prop.size;
        Matrix4 m = glm::translate(placed, c);
        m = glm::scale(m, Vector3(s.x, s.y / PrimitiveHeight(p.primitive), s.z));
        if (!wedge) m = glm::translate(m, Vector3(0, 0.5f * PrimitiveHeight(p.primitive), 0));
        AppendPart(out, PrimitiveMesh(p.primitive), m, p.colour);
    }
}

const Color kWall{0.92f, 0.88f, 0.78f, 1}, kRoof{0.68f, 0.26f, 0.2f, 1}, kWood{0.55f, 0.38f, 0.22f, 1}, kMetal{0.62f, 0.64f, 0.67f, 1},
    kDark{0.25f, 0.25f, 0.27f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1}, kRed{0.8f, 0.15f, 0.12f, 1}, kYellow{0.95f, 0.8f, 0.15f, 1},
    kGreen{0.25f, 0.55f, 0.25f, 1}, kStone{0.55f, 0.53f, 0.5f, 1}, kHay{0.86f, 0.74f, 0.38f, 1}, kBlue{0.2f, 0.4f, 0.75f, 1};

// Walls with a pyramid roof on top.
void Building(Mesh& out, const PropPlacement& p, Color wall, Color roof) {
    AppendParts(out, p, {{"box", {0, 0, 0}, {1, 0.62f, 1}, wall}, {"cone", {0, 0.62f, 0}, {1.15f, 0.38f, 1.15f}, roof}});
}

}  // namespace

void PropModels::AppendModel(Mesh& out, const PropPlacement& p) {
    const std::string& k = p.kind;
    if (k == "house" || k == "farmhouse" || k == "ranger_hut") Building(out, p, kWall, k == "ranger_hut" ? kWood : kRoof);
    else if (k == "shop" || k == "bus_stop") AppendParts(out, p, {{"box", {0, 0, 0}, {1, 1, 1}, kWall}, {"box", {0, 1, 0}, {1.05f, 0.08f, 1.05f}, kDark}});
    else if (k == "barn") Building(out, p, kRed, kDark);
    else if (k == "garage" || k == "warehouse" || k == "hangar")
        AppendParts(out, p, {{"box", {0, 0, 0}, {1, 0.8f, 1}, kMetal}, {"box", {0, 0.8f, 0}, {1.02f, 0.2f, 1.02f}, kDark},
                             {"box", {0, 0, 0.5f}, {0.6f, 0.6f, 0.02f}, kDark}});
    else if (k == "church")
        AppendParts(out, p, {{"box", {0, 0, -0.1f}, {1, 0.45f, 0.8f}, kWall}, {"cone", {0, 0.45f, -0.1f}, {1.1f, 0.25f, 0.85f}, kRoof},
                             {"box", {0, 0, 0.4f}, {0.4f, 0.75f, 0.2f}, kWall}, {"cone", {0, 0.75f, 0.4f}, {0.45f, 0.25f, 0.25f}, kDark}});
    else if (k == "silo" || k == "lighthouse" || k == "lookout" || k == "tower") {
        const Color body = k == "lighthouse" ? kWhite : (k == "lookout" ? kWood : kMetal);
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 0.85f, 1}, body}, {"cone", {0, 0.85f, 0}, {1.1f, 0.15f, 1.1f}, k == "lighthouse" ? kRed : kDark}});
    } else if (k == "windmill")  // the sails turn on their own object
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {0.6f, 0.8f, 0.6f}, kWall}, {"cone", {0, 0.8f, 0}, {0.7f, 0.15f, 0.7f}, kRoof}});
    else if (k == "crane")
        AppendParts(out, p, {{"box", {0, 0, 0}, {0.4f, 1, 0.4f}, kYellow}, {"box", {0, 0.95f, 1.5f}, {0.3f, 0.05f, 4.0f}, kYellow}});
    else if (k == "helipad")
        // A pale disc with a yellow ring and a white H.
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 1, 1}, kYellow}, {"cylinder", {0, 0, 0}, {0.9f, 1.2f, 0.9f}, Color(0.75f, 0.75f, 0.72f, 1)},
                             {"box", {-0.18f, 0, 0}, {0.07f, 1.6f, 0.5f}, kWhite}, {"box", {0.18f, 0, 0}, {0.07f, 1.6f, 0.5f}, kWhite},
                             {"box", {0, 0, 0}, {0.36f, 1.6f, 0.07f}, kWhite}});
    else if (k == "traffic_light")
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 0.8f, 1}, kDark}, {"box", {0, 0.75f, 0}, {2.0f, 0.25f, 1.6f}, kDark},
                             {"sphere", {0, 0.9f, 0.9f}, {0.9f, 0.06f, 0.3f}, kRed}});
    else if (k == "lamp") AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 0.95f, 1}, kDark}, {"sphere", {0, 0.95f, 0}, {2, 0.06f, 2}, kYellow}});
    else if (k == "billboard" || k == "sign")
        AppendParts(out, p, {{"box", {-0.35f, 0, 0}, {0.06f, 0.6f, 0.5f}, kDark}, {"box", {0.35f, 0, 0}, {0.06f, 0.6f, 0.5f}, kDark},
                             {"box", {0, 0.5f, 0}, {1, 0.5f, 1}, kWhite}});
    else if (k == "ramp" || k == "kicker") AppendParts(out, p, {{"wedge", {0, 0, 0}, {1, 1, 1}, kWood}});
    else if (k == "halfpipe")
        AppendParts(out, p, {{"wedge", {0, 0, 0.3f}, {1, 1, 0.4f}, kWood}, {"box", {0, 0, 0}, {1, 0.05f, 0.2f}, kWood}});
    else if (k == "container") AppendParts(out, p, {{"box", {0, 0, 0}, {1, 1, 1}, kBlue}});
    else if (k == "tyres") AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 1, 1}, kDark}});
    else if (k == "barrels") AppendParts(out, p, {{"cylinder", {-0.25f, 0, 0}, {0.45f, 1, 0.45f}, kRed}, {"cylinder", {0.25f, 0, 0}, {0.45f, 1, 0.45f}, kBlue}});
    else if (k == "hay") AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 1, 1}, kHay}});
    else if (k == "fuel_pump") AppendParts(out, p, {{"box", {0, 0, 0}, {1, 1, 1}, kRed}});
    else if (k == "tent") AppendParts(out, p, {{"cone", {0, 0, 0}, {1, 1, 1}, kGreen}});
    else if (k == "fountain" || k == "well")
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 0.5f, 1}, kStone}, {"cylinder", {0, 0.5f, 0}, {0.2f, 0.5f, 0.2f}, kStone}});
    else if (k == "stand") AppendParts(out, p, {{"wedge", {0, 0, 0}, {1, 1, 1}, kMetal}});
    else if (k == "water_wheel")  // the trestles; the wheel turns on its own object
        AppendParts(out, p, {{"box", {-0.62f, 0, 0}, {0.2f, 0.55f, 0.08f}, kWood}, {"box", {0.62f, 0, 0}, {0.2f, 0.55f, 0.08f}, kWood}});
    else if (k == "wreck")
        AppendParts(out, p, {{"box", {0, 0.15f, 0}, {1, 0.5f, 1}, Color(0.45f, 0.35f, 0.3f, 1)}, {"box", {0, 0.65f, -0.1f}, {0.9f, 0.35f, 0.5f}, kDark}});
    else if (k == "flag" || k == "windsock")  // the pole; the cloth swings on its own object
        AppendParts(out, p, {{"cylinder", {0, 0, 0}, {1, 1, 1}, kWhite}});
    else if (k == "fence")
        AppendParts(out, p, {{"box", {0, 0, -0.5f}, {1, 1, 0.03f}, kWood}, {"box", {0, 0.45f, 0}, {0.6f, 0.1f, 1}, kWood},
                             {"box", {0, 0.8f, 0}, {0.6f, 0.1f, 1}, kWood}});
    else if (k == "rock") AppendParts(out, p, {{"sphere", {0, 0, 0}, {1, 1, 1}, kStone}});
    else if (k == "pier") AppendParts(out, p, {{"box", {0, 0, 0}, {1, 1, 1}, kWood}});
    else if (k == "bridge") {
        // `position` is the middle of the deck's top.
        AppendParts(out, p, {{"box", {0, -1, 0}, {1, 1, 1}, Color(0.6f, 0.58f, 0.55f, 1)},
                             {"box", {-0.48f, 0, 0}, {0.05f, 0.9f, 1}, kStone}, {"box", {0.48f, 0, 0}, {0.05f, 0.9f, 1}, kStone}});
    } else
        AppendParts(out, p, {{"box", {0, 0, 0}, {1, 1, 1}, kStone}});
}

bool PropModels::HasMovingPart(const PropPlacement& p) {
    return p.kind == "windmill" || p.kind == "water_wheel" || p.kind == "flag" || p.kind == "windsock";
}

talon::Vector3 PropModels::MovingPartPivot(const PropPlacement& p) {
    Vector3 local{0.0f};
    if (p.kind == "windmill") local = {0, 0.75f * p.size.y, 0.35f * p.size.z + 0.3f};
    else if (p.kind == "water_wheel") local = {0, 0.5f * p.size.y, 0};
    else if (p.kind == "flag" || p.kind == "windsock") local = {0, 0.875f * p.size.y, 0};
    return Vector3(Placed(p) * talon::Vector4(local, 1.0f));
}

float PropModels::MovingPartYaw(const PropPlacement& p) {
    // A water wheel turns about its own z, which must lie along the axle (the prop's x).
    return p.kind == "water_wheel" ? p.yaw + 90.0f : p.yaw;
}

void PropModels::AppendMovingPart(Mesh& out, const PropPlacement& p) {
    const Matrix4 id(1.0f);
    auto box = [&](Vector3 centre, float zDegrees, Vector3 size, Color c) {
        Matrix4 m = glm::rotate(glm::translate(id, centre), glm::radians(zDegrees), Vector3(0, 0, 1));
        AppendPart(out, *talon::GetPrimitive("box"), glm::scale(m, size), c);
    };
    // A cylinder whose axis runs along z (the turning axis).
    auto drum = [&](float radius, float length, Color c) {
        Matrix4 m = glm::rotate(id, glm::radians(90.0f), Vector3(1, 0, 0));
        AppendPart(out, *talon::GetPrimitive("cylinder"), glm::scale(m, Vector3(2 * radius, 0.5f * length, 2 * radius)), c);
    };
    if (p.kind == "windmill") {
        const float reach = 1.35f * p.size.x, width = 0.3f * p.size.x;
        box({0, 0, 0}, 45.0f, {2 * reach, width, 0.25f}, kWhite);
        box({0, 0, 0}, -45.0f, {2 * reach, width, 0.25f}, kWhite);
        drum(0.5f, 0.8f, kWood);
    } else if (p.kind == "water_wheel") {
        const float radius = 0.5f * p.size.y, breadth = p.size.x;
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.0f * static_cast<float>(k));
            box({std::cos(a) * radius * 0.55f, std::sin(a) * radius * 0.55f, 0}, 45.0f * static_cast<float>(k), {radius * 0.9f, 0.18f, breadth}, kWood);
        }
        drum(radius * 0.3f, breadth * 1.1f, kDark);
    } else if (p.kind == "flag" || p.kind == "windsock") {
        const Color cloth = p.kind == "flag" ? kRed : Color(1, 0.5f, 0.1f, 1);
        box({0, 0, 4.0f * p.size.z}, 0.0f, {0.5f * p.size.x, 0.15f * p.size.y, 8.0f * p.size.z}, cloth);
    }
}

namespace {

void AppendBox(CollisionSoup& out, const Matrix4& m) {
    static const Vector3 corners[8] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f},
                                       {-0.5f, 1, -0.5f}, {0.5f, 1, -0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}};
    static const int faces[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    const int base = static_cast<int>(out.vertices.size());
    for (const Vector3& c : corners) out.vertices.push_back(Vector3(m * talon::Vector4(c, 1.0f)));
    for (int f : faces) out.triangles.push_back(base + f);
}

void AppendWedge(CollisionSoup& out, const Matrix4& m) {
    const Mesh& w = Wedge();
    const int base = static_cast<int>(out.vertices.size());
    for (const Vector3& v : w.vertices) out.vertices.push_back(Vector3(m * talon::Vector4(v, 1.0f)));
    for (uint32_t t : w.triangles) out.triangles.push_back(base + static_cast<int>(t));
}

Matrix4 Sized(const PropPlacement& p, Vector3 centre, Vector3 scale) {
    return glm::scale(glm::translate(Placed(p), centre * p.size), scale * p.size);
}

}  // namespace

void PropModels::AppendCollision(CollisionSoup& out, const PropPlacement& p) {
    const std::string& k = p.kind;
    if (k == "ramp" || k == "kicker" || k == "stand") AppendWedge(out, Sized(p, {0, 0, 0}, {1, 1, 1}));
    else if (k == "halfpipe") AppendWedge(out, Sized(p, {0, 0, 0.3f}, {1, 1, 0.4f}));
    else if (k == "bridge") {
        AppendBox(out, Sized(p, {0, -1, 0}, {1, 1, 1}));
        AppendBox(out, Sized(p, {-0.48f, 0, 0}, {0.05f, 0.9f, 1}));
        AppendBox(out, Sized(p, {0.48f, 0, 0}, {0.05f, 0.9f, 1}));
    } else if (k == "flag" || k == "windsock" || k == "lamp" || k == "traffic_light")
        AppendBox(out, glm::scale(glm::translate(Placed(p), Vector3(0)), Vector3(0.3f, p.size.y, 0.3f)));
    else if (k == "billboard" || k == "sign") {
        AppendBox(out, Sized(p, {-0.35f, 0, 0}, {0.06f, 0.6f, 1}));
        AppendBox(out, Sized(p, {0.35f, 0, 0}, {0.06f, 0.6f, 1}));
    } else if (k == "rock") AppendBox(out, Sized(p, {0, 0.05f, 0}, {0.75f, 0.8f, 0.75f}));
    else if (k == "helipad") AppendBox(out, Sized(p, {0, 0, 0}, {0.7f, 1, 0.7f}));
    else AppendBox(out, Sized(p, {0, 0, 0}, {1, 1, 1}));
}

void PropModels::AppendTrunk(CollisionSoup& out, const TreeInstance& tree) {
    const float w = 0.45f * tree.scale;
    AppendBox(out, glm::scale(glm::translate(Matrix4(1.0f), tree.position - Vector3(0, 0.5f, 0)), Vector3(w, 4.0f * tree.scale, w)));
}
