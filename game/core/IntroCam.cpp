/*
 * Flies the camera round the truck while Config::Step is the intro step. Each LateUpdate advances
 * a clock, turns it into a progress from 0 to 1 and places the camera by it; at 1 it moves the
 * step on, which stops further updates.
 */
#include "game/core/IntroCam.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/core/Config.h"
#include "game/vehicle/PartLinks.h"

using talon::GameObject;
using talon::Vector3;

void IntroCam::LateUpdate() {
    if (Config::Step != Config::stepIntroCam) return;
    elapsed += talon::Time::deltaTime;
    // A duration of zero or less counts as finished at once and avoids the division.
    const float progress = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    placeCamera(progress);
    if (progress >= 1.0f) finish();
}

void IntroCam::placeCamera(float progress) {
    GameObject* camera = GameObject::Find("Main Camera");
    GameObject* player = GameObject::Find("Player");
    // Only the placing is skipped; the clock runs on, so the intro still ends.
    if (!camera || !player) return;
    // Ease in and out so the flight starts and lands without a jolt.
    const float eased = progress * progress * (3.0f - 2.0f * progress);
    const talon::Transform* truck = player->transform();
    // The flight ends behind the truck, where the driving camera takes over.
    const float yaw = truck->eulerAngles().y + 180.0f + turnDegrees * (1.0f - eased);
    // With the default values, halfway gives a radius of 22 - 13 * 0.5 = 15.5 and a height of
    // 6.25.
    const float r = radius + (endRadius - radius) * eased;
    const float h = height + (endHeight - height) * eased;
    const float rad = yaw * 3.14159265f / 180.0f;
    const Vector3 target = truck->position() + Vector3(0.0f, 1.2f, 0.0f);
    // Height counts from the aim point, so the flight ends 3.5 + 1.2 = 4.7 above the truck's
    // origin.
    camera->transform()->setPosition(target + Vector3(std::sin(rad) * r, h, std::cos(rad) * r));
    camera->transform()->LookAt(target);
}

void IntroCam::finish() {
    Config::Step = Config::stepRotation;
    PartLinks::Call(PartLinks::Find("Main Camera", "Write"), "Clear");
}

TALON_REGISTER(IntroCam, talon::TypeBuilder<IntroCam>("IntroCam")
                             .field("duration", &IntroCam::duration)
                             .field("radius", &IntroCam::radius)
                             .field("endRadius", &IntroCam::endRadius)
                             .field("height", &IntroCam::height)
                             .field("endHeight", &IntroCam::endHeight)
                             .field("turnDegrees", &IntroCam::turnDegrees)
                             .field("elapsed", &IntroCam::elapsed));
