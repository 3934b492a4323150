/*
 * Stateless helpers for distances, lookups, smoothing, random draws and the click sound. The
 * smoothing functions compute one step from the current value, so the caller keeps the value and
 * calls again each step. QualityToV3 and MissionGetPosFromId read the shared Config.
 */
#include "game/core/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Config.h"

// From (0, 0, 0) to (3, 50, 4) this gives 7, where the straight horizontal distance is 5, so
// thresholds must be chosen for this measure.
float Utils::DistanceFast(const talon::Vector3& a, const talon::Vector3& b) {
    return std::abs(b.x - a.x) + std::abs(b.z - a.z);
}

int Utils::MissionGetPosFromId(int id) {
    const auto& missions = Config::AllMissions;
    for (size_t i = 0; i < missions.size(); ++i) {
        if (missions[i].Id == id) return static_cast<int>(i);
    }
    return 0;
}

std::string Utils::NbToPos(int nb) {
    switch (nb) {
        case 0: return "0";
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return talon::FormatInt(nb) + "th";
    }
}

float Utils::QualityToV3(const talon::Vector3& v) {
    // Only -1 and 0 are tested, so every other quality value takes z.
    if (Config::Quality == -1) return v.x;
    if (Config::Quality == 0) return v.y;
    return v.z;
}

float Utils::SmoothFollow(float current, float target, float smoothIncrease) {
    const bool currentNegative = current < 0.0f;
    const bool targetNegative = target < 0.0f;
    // Zero counts as positive, so a move to the negative side must land slightly below it, or the
    // signs would differ again on the next call. From 0.5 toward -1 with step 0.2 the values run
    // -0.0001, then -0.2001.
    if (currentNegative != targetNegative) return currentNegative ? 0.0f : -0.0001f;
    if (current < target) return std::min(current + smoothIncrease, target);
    if (current > target) return std::max(current - smoothIncrease, target);
    return current;
}

float Utils::DividedFollowStep(float current, float target, float InverseSpeed) {
    const float remaining = target - current;
    if (std::abs(remaining) < 0.001f) return 0.0f;
    // A zero divisor would fling the value to infinity; treat it as "arrive at once".
    if (InverseSpeed == 0.0f) return remaining;
    // Each step covers a share of what is left, so the movement slows down: with 10 to go and a
    // divisor of 4 it moves 2.5, then 1.875.
    return remaining / InverseSpeed;
}

talon::Vector3 Utils::SmoothVector(const talon::Vector3& current, const talon::Vector3& target,
                                   float InverseSpeed) {
    return current + talon::Vector3(DividedFollowStep(current.x, target.x, InverseSpeed),
                                    DividedFollowStep(current.y, target.y, InverseSpeed),
                                    DividedFollowStep(current.z, target.z, InverseSpeed));
}

int Utils::nbRandom(int max) { return talon::Random::Range(0, max); }

// The upper bound is exclusive, so the draw is 0 or 1.
int Utils::nbRandomSens() { return talon::Random::Range(0, 2) == 0 ? -1 : 1; }

void Utils::Log(const std::string& msg) { talon::Log::Message(msg); }

void Utils::PlayClick() {
    if (talon::GameObject* clic = talon::GameObject::Find("ClicButton"))
        if (auto* sound = clic->GetComponent<talon::AudioSource>()) sound->Play();
}
