// The island's own sounds around the listener: the surf where the sea is near, birds in the
// woods, the life of the village. Every half second the place under the listener is read from
// the island (sea around it, forest ground, village areas) and three plain looping sounds ease
// towards its mix; the mixer's master volume and mute apply as to every sound.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace talon {
class AudioClip;
class AudioSource;
}  // namespace talon
class Island;
class IslandWorld;

// How much of each ambience a place has, 0..1.
struct AmbienceMix {
    float sea = 0.0f;
    float forest = 0.0f;
    float village = 0.0f;
};

AmbienceMix AmbienceAt(const Island& island, const talon::Vector3& where);

class IslandAmbience : public talon::Component {
public:
    std::shared_ptr<talon::AudioClip> seaClip;
    std::shared_ptr<talon::AudioClip> forestClip;
    std::shared_ptr<talon::AudioClip> villageClip;
    float volume = 0.5f;

    const AmbienceMix& target() const { return target_; }
    // The levels playing now (the loops' volumes before `volume`).
    const AmbienceMix& level() const { return level_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool listenerPosition(talon::Vector3& out);

    talon::Ref<talon::AudioSource> sea_, forest_, village_;
    talon::Ref<IslandWorld> island_;
    talon::Ref<talon::Transform> listener_;
    AmbienceMix target_, level_;
    float sampleTimer_ = 0.0f;
};
