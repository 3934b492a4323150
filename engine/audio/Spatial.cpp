/*
 * Turns positions into left and right gains. Distance gives an attenuation, the projection of the
 * source's direction on the listener's right vector gives a pan, and the spatial blend mixes the
 * result with unity gain.
 */
#include "engine/audio/Spatial.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace talon {

float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
    float minD = std::max(minDistance, 1e-4f);
    float maxD = std::max(maxDistance, minD);
    // Written as a negation so that a NaN distance also yields full volume.
    if (!(distance > minD)) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        if (maxD <= minD) return 0.0f;
        return std::clamp(1.0f - (distance - minD) / (maxD - minD), 0.0f, 1.0f);
    }
    return minD / std::min(distance, maxD);
}

StereoGain SpatialGain(const Vector3& source, const Vector3& listener, const Vector3& listenerRight, float spatialBlend,
                       float minDistance, float maxDistance, AudioRolloffMode mode) {
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return {};
    Vector3 offset = source - listener;
    float distance = glm::length(offset);
    float attenuation = DistanceAttenuation(distance, minDistance, maxDistance, mode);
    float pan = 0.0f;
    float rightLength = glm::length(listenerRight);
    // A source at the listener's position, or a zero right vector, has no side: pan stays 0 and
    // neither length is divided by.
    if (distance > 1e-4f && rightLength > 1e-6f) pan = std::clamp(glm::dot(offset / distance, listenerRight / rightLength), -1.0f, 1.0f);
    // Only the far ear is turned down. A pan of 0.5 gives 0.5 left and 1 right, before
    // attenuation.
    float placedLeft = attenuation * std::min(1.0f, 1.0f - pan);
    float placedRight = attenuation * std::min(1.0f, 1.0f + pan);
    return {1.0f + (placedLeft - 1.0f) * blend, 1.0f + (placedRight - 1.0f) * blend};
}

}  // namespace talon
