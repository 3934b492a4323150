// A speed camera beside the road: it flashes (and clicks) when the player drives past it
// fast, at most once every six seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class LensFlare;
}
class CarPhysics;

class RadarFlash : public talon::Component {
public:
    talon::Ref<talon::LensFlare> white;
    float maxBright = 15.0f;
    bool enableFlash = false;
    talon::Ref<CarPhysics> myCar;
    talon::Ref<talon::Transform> thisTransform;
    talon::Ref<talon::Transform> myPlayer;
    float lastTimeFlash = 0.0f;
    float timeFlash = 0.0f;
    int sensFlash = 1;

    static constexpr float kInterval = 6.0f;    // seconds between two flashes at least
    static constexpr float kMinSpeed = 32.0f;   // physics units per second
    static constexpr float kReach = 80.0f;      // fast distance to the player

    // Whether a flash is due now.
    static bool ShouldFlash(float now, float lastTimeFlash, bool refreshTick, float speed, float fastDistance);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void animate(float dt);
};
