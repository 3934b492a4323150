#include "engine/render/ShadowFootprints.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Mesh.h"

namespace talon {
namespace {

// Meshes larger than this across are split into parts of this size for their footprints.
constexpr float kPartSize = 8.0f;

}  // namespace

void ShadowFootprints::Reset(const ShadowCascade& cascade) {
    cascade_ = cascade;
    view_ = cascade.view;
    // Filtered look-ups read a texel round the point, the soft ones most of one more, and
    // the point is moved a texel and a half off the surface first.
    margin_ = 4.0f * cascade.texel;
    footprints_.clear();
}

ShadowFootprints::Footprint ShadowFootprints::project(const Bounds& world, float* farthest) const {
    Footprint f{Vector2(1e30f), Vector2(-1e30f), 1e30f};
    float back = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? world.max.x : world.min.x, (corner & 2) ? world.max.y : world.min.y,
                        (corner & 4) ? world.max.z : world.min.z);
        const Vector3 l = Vector3(view_ * Vector4(p, 1.0f));
        f.min = glm::min(f.min, Vector2(l));
        f.max = glm::max(f.max, Vector2(l));
        // The light looks down -z: the depth away from the sun is -z.
        f.nearest = std::min(f.nearest, -l.z);
        back = std::max(back, -l.z);
    }
    if (farthest) *farthest = back;
    return f;
}

void ShadowFootprints::Add(const Bounds& casterWorld) {
    if (!casterWorld.valid) return;
    Footprint f = project(casterWorld);
    f.min -= Vector2(margin_);
    f.max += Vector2(margin_);
    footprints_.push_back(f);
}

const ShadowFootprints::Parts& ShadowFootprints::partsOf(const Mesh& mesh) {
    // Meshes that are gone leave their entry behind: few casters are large, but keep it bounded.
    if (parts_.size() > 256) parts_.clear();
    Parts& parts = parts_[mesh.id()];
    if (parts.version == mesh.version()) return parts;
    parts.version = mesh.version();
    parts.boxes.clear();
    if (!mesh.IsValid()) {
        parts.boxes.push_back(mesh.bounds());
        return parts;
    }
    // Each triangle goes to the part its first corner stands in, whose box takes the triangle whole.
    std::map<std::pair<int, int>, Bounds> byCell;
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vector3& a = mesh.vertices[mesh.triangles[i]];
        Bounds& box = byCell[{static_cast<int>(std::floor(a.x / kPartSize)), static_cast<int>(std::floor(a.z / kPartSize))}];
        for (size_t k = i; k < i + 3; ++k) box.Encapsulate(mesh.vertices[mesh.triangles[k]]);
    }
    for (const auto& [cell, box] : byCell) parts.boxes.push_back(box);
    return parts;
}

void ShadowFootprints::AddMesh(const Mesh& mesh, const Matrix4& model, float spread) {
    const Vector3 reach(spread, 0.0f, spread);
    auto add = [&](const Bounds& local) {
        Bounds world = local.Transformed(model);
        world.min -= reach;
        world.max += reach;
        if (cascade_.MayCast(world.center(), glm::length(world.extents()))) Add(world);
    };
    const Vector3 size = mesh.bounds().size();
    if (std::max(size.x, size.z) <= 2.0f * kPartSize) {
        add(mesh.bounds());
        return;
    }
    for (const Bounds& part : partsOf(mesh).boxes) add(part);
}

bool ShadowFootprints::MayShade(const Bounds& receiverWorld) const {
    if (!receiverWorld.valid) return !footprints_.empty();
    float farthest = 0.0f;
    const Footprint r = project(receiverWorld, &farthest);
    // A caster shades a receiver that lies across the light from it and not wholly sunward of it.
    for (const Footprint& f : footprints_)
        if (f.min.x <= r.max.x && r.min.x <= f.max.x && f.min.y <= r.max.y && r.min.y <= f.max.y &&
            f.nearest <= farthest + margin_)
            return true;
    return false;
}

}  // namespace talon
