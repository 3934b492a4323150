/*
 * Fits one square, orthographic shadow map to the stretch of the view ahead of the eye. Fit builds
 * a view that looks along the light and a box around a sphere; the other methods use these to turn
 * world points into map coordinates and to reject casters that cannot matter.
 */
#include "engine/render/ShadowCascade.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace talon {

Matrix4 ShadowCascade::worldToMap() const {
    // Moves clip coordinates from -1..1 to 0..1 on all three axes: -1 becomes 0, 0 becomes 0.5.
    const Matrix4 toUnit = glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    return toUnit * viewProjection();
}

Vector3 ShadowCascade::MapPosition(const Vector3& world) const {
    const Vector4 p = worldToMap() * Vector4(world, 1.0f);
    return Vector3(p) / p.w;
}

bool ShadowCascade::MayCast(const Vector3& c, float r) const {
    const Vector3 p = Vector3(view * Vector4(c, 1.0f));
    const Vector3 lightCentre = Vector3(view * Vector4(centre, 1.0f));
    if (std::fabs(p.x - lightCentre.x) > radius + r || std::fabs(p.y - lightCentre.y) > radius + r) return false;
    // Depth along the light grows away from the sun (-z): beyond the sphere nothing it
    // covers can be shaded by the caster.
    return -p.z - r <= -lightCentre.z + radius;
}

ShadowCascade ShadowCascade::Fit(const Vector3& eye, const Vector3& forward, const Vector3& lightDirection, float distance,
                                 int mapSize, float reachUp) {
    ShadowCascade c;
    c.mapSize = std::max(mapSize, 16);
    // The sphere runs from the eye to the full distance: 100 gives radius 50, centred 50 ahead. A
    // 2000 map then has texels of 0.05.
    c.radius = std::max(distance, 1.0f) * 0.5f;
    c.texel = 2.0f * c.radius / static_cast<float>(c.mapSize);
    const float forwardLength = glm::length(forward);
    const Vector3 ahead = forwardLength > 1e-6f ? forward / forwardLength : Vector3(0, 0, 1);
    Vector3 light = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : Vector3(0, -1, 0);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // takes z instead.
    const Vector3 upHint = std::fabs(light.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 turn = glm::lookAt(Vector3(0.0f), light, upHint);
    // Snap the centre across the light to whole texels; along the light it may move freely.
    Vector3 p = Vector3(turn * Vector4(eye + ahead * c.radius, 1.0f));
    // Without whole-texel steps, shadow edges would shimmer as the camera moves.
    p.x = std::round(p.x / c.texel) * c.texel;
    p.y = std::round(p.y / c.texel) * c.texel;
    c.centre = Vector3(glm::inverse(turn) * Vector4(p, 1.0f));
    c.view = turn;
    const float depth = -p.z;
    // The near side reaches back towards the sun by reachUp, so casters outside the sphere still
    // get into the map.
    c.projection = glm::ortho(p.x - c.radius, p.x + c.radius, p.y - c.radius, p.y + c.radius, depth - c.radius - reachUp,
                              depth + c.radius);
    return c;
}

}  // namespace talon
