// Where the casters of a shadow map can throw their shadows: each caster's box seen along
// the light, as a rectangle across it (widened by how far a filtered, offset look-up reads
// around a point) and the depth where the caster begins. A surface whose box meets none of
// these is in the sun all over and can be drawn without looking the map up.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/ShadowCascade.h"

namespace talon {

class Mesh;

class ShadowFootprints {
public:
    // Forgets the casters; the ones added next cast into `cascade`'s map.
    void Reset(const ShadowCascade& cascade);
    void Add(const Bounds& casterWorld);
    // A caster mesh drawn under `model`, its box widened by `spread` across (the wind). A
    // large mesh (merged scenery) adds the boxes of its parts that reach the map, so that it
    // does not claim the ground between them.
    void AddMesh(const Mesh& mesh, const Matrix4& model, float spread = 0.0f);
    // Whether any caster's shadow may fall on something within `receiverWorld`.
    bool MayShade(const Bounds& receiverWorld) const;
    size_t size() const { return footprints_.size(); }

private:
    struct Footprint {
        Vector2 min, max;     // across the light, light space
        float nearest = 0.0f;  // depth along the light where the caster begins
    };
    // The box's rectangle across the light and its nearest depth; `farthest` its farthest.
    Footprint project(const Bounds& world, float* farthest = nullptr) const;

    struct Parts {
        uint64_t version = 0;
        std::vector<Bounds> boxes;  // model space
    };
    const Parts& partsOf(const Mesh& mesh);

    ShadowCascade cascade_;
    Matrix4 view_{1.0f};
    float margin_ = 0.0f;
    std::vector<Footprint> footprints_;
    std::unordered_map<uint64_t, Parts> parts_;  // by mesh id
};

}  // namespace talon
