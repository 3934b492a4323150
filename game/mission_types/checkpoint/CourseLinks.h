// What course objects ask of the rest of the game: whether a collider is the player's
// truck, whether the mission is in play, and the HUD and manager calls a referee makes
// (the top-left message, the arrow's target, failing with a reason).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace talon {
class Collider;
class Transform;
class AudioSource;
}  // namespace talon
class Write;
class ManageMission;

namespace CourseLinks {

constexpr int kPlayerLayer = 8;
constexpr int kAiCarLayer = 12;

bool IsPlayer(const talon::Collider& other);
bool InPlay();

// The HUD on "Main Camera" and the manager on "Missions" (nullptr when the scene has none).
Write* FindWrite();
ManageMission* FindManager();

// Colour 0 white, 1 red, 2 green; `arrow` shows the pointer toward the current target.
void ShowTopLeft(Write* write, const std::string& msg, int colour, bool arrow);
void PointArrowAt(Write* write, talon::Transform* target);
// The reason goes under the lost dialog's title; then the manager declares the loss.
void FailWithReason(Write* write, ManageMission* manager, const std::string& reason);

// A component's own sound, from the start.
void PlayOwnSound(const talon::Component& owner);

}  // namespace CourseLinks
