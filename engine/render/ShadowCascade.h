// The sun's shadow map over the ground near a camera: an orthographic view along the light
// that covers a sphere ahead of the camera. The sphere's centre is snapped to whole texels
// of the map, so shadow edges stay put while the camera moves instead of crawling.
#pragma once

#include "engine/math/Vector.h"

namespace talon {

struct ShadowCascade {
    Matrix4 view{1.0f};        // world to light space (looks down -z along the light)
    Matrix4 projection{1.0f};  // light space to clip space
    Vector3 centre{0.0f};      // of the covered sphere, world
    float radius = 0.0f;
    float texel = 0.0f;        // world units per map texel
    int mapSize = 0;

    Matrix4 viewProjection() const { return projection * view; }
    // World to map coordinates: x, y in 0..1 across the map, z the depth 0..1.
    Matrix4 worldToMap() const;
    Vector3 MapPosition(const Vector3& world) const;
    // Whether a sphere may cast into the map: inside its sides and not beyond its far end
    // (casters towards the sun are kept however far up they are, within the near plane).
    bool MayCast(const Vector3& centre, float radius) const;

    // The cascade for a camera at `eye` looking along `forward`, lit by light travelling
    // along `lightDirection`, covering what lies within `distance` of the camera. `reachUp`:
    // how far towards the sun casters may stand above the covered sphere.
    static ShadowCascade Fit(const Vector3& eye, const Vector3& forward, const Vector3& lightDirection, float distance,
                             int mapSize, float reachUp = 120.0f);
};

}  // namespace talon
