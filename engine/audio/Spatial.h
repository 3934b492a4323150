// How far and to which side a sound is from the listener: distance attenuation (Unity's
// logarithmic and linear roll-offs) and a left/right balance, blended with the plain 2D
// sound by the source's spatial blend.
#pragma once

#include "engine/math/Vector.h"

namespace talon {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

// Logarithmic: full volume up to minDistance, then minDistance / distance, no quieter past
// maxDistance. Linear: full up to minDistance, silent from maxDistance on.
float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

// Blend 0 is a plain 2D sound (1, 1); blend 1 is fully placed: attenuated by distance, and
// the ear facing away from the sound turned down by how far to the side it is.
StereoGain SpatialGain(const Vector3& source, const Vector3& listener, const Vector3& listenerRight, float spatialBlend,
                       float minDistance, float maxDistance, AudioRolloffMode mode);

}  // namespace talon
