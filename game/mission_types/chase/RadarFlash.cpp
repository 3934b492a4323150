/*
 * Watches the player's distance and speed each frame and fires a short light pulse with a sound
 * when ShouldFlash agrees. Update first advances the running pulse through animate, then looks for
 * a reason to start a new one. The pulse is a phase, timeFlash, that rises and falls in the
 * direction of sensFlash while enableFlash is set.
 */
#include "game/mission_types/chase/RadarFlash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/mission_types/checkpoint/CourseLinks.h"
#include "game/vehicle/CarPhysics.h"

namespace {
// Phase units per second: the rise to 1.5 takes 0.15 s and the fall as long, so a flash lasts
// about 0.3 s.
constexpr float kPhaseRate = 10.0f;
constexpr float kPhaseTop = 1.5f;
}  // namespace

// All limits but the interval are strict: a speed of exactly 32 does not flash. A refresh tick
// only puts the flash off to a later frame.
bool RadarFlash::ShouldFlash(float now, float lastTimeFlash, bool refreshTick, float speed, float fastDistance) {
    return now - lastTimeFlash >= kInterval && !refreshTick && speed > kMinSpeed && fastDistance < kReach;
}

void RadarFlash::Awake() {
    thisTransform = transform();
    if (!white) white = GetComponentInChildren<talon::LensFlare>(true);
    if (white) white->brightness = 0.0f;
}

void RadarFlash::Start() {
    // Far enough in the past that the interval does not hold back the first flash.
    lastTimeFlash = -1000.0f;
    if (talon::GameObject* player = talon::GameObject::Find("Player")) {
        myPlayer = player->transform();
        myCar = player->GetComponent<CarPhysics>();
    }
}

void RadarFlash::animate(float dt) {
    if (!enableFlash) return;
    timeFlash += dt * kPhaseRate * static_cast<float>(sensFlash);
    if (timeFlash > kPhaseTop) sensFlash = -1;
    else if (timeFlash < 0.0f) enableFlash = false;
    // The phase tops out at 1.5 but brightness at 1, which holds full light for about 0.1 s around
    // the peak.
    if (talon::LensFlare* flare = white.get()) flare->brightness = maxBright * std::clamp(timeFlash, 0.0f, 1.0f);
}

void RadarFlash::Update() {
    // Runs before the early returns, so a flash that has begun fades out whatever the player does.
    animate(talon::Time::deltaTime);
    if (!myPlayer || !myCar) {
        // The truck may be made after the camera (scene start); look again.
        if (talon::GameObject* player = talon::GameObject::Find("Player")) {
            myPlayer = player->transform();
            myCar = player->GetComponent<CarPhysics>();
        }
        if (!myPlayer || !myCar) return;
    }
    const float d = Utils::DistanceFast(myPlayer->position(), thisTransform->position());
    if (!ShouldFlash(talon::Time::time, lastTimeFlash, Config::refreshObjectQuality, myCar->Speed, d)) return;
    lastTimeFlash = talon::Time::time;
    enableFlash = true;
    // The last pulse left the direction at -1; without this reset the new one would end at once.
    sensFlash = 1;
    timeFlash = 0.0f;
    CourseLinks::PlayOwnSound(*this);
}

TALON_REGISTER(RadarFlash, talon::TypeBuilder<RadarFlash>("RadarFlash")
                               .field("white", &RadarFlash::white)
                               .field("maxBright", &RadarFlash::maxBright)
                               .field("enableFlash", &RadarFlash::enableFlash)
                               .field("lastTimeFlash", &RadarFlash::lastTimeFlash)
                               .field("timeFlash", &RadarFlash::timeFlash)
                               .field("sensFlash", &RadarFlash::sensFlash));
