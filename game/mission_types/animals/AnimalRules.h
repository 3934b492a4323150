// The arithmetic of the animal missions, apart from any scene: how near the truck must be
// for an animal to threaten or run off, the ratings of the herding and crossing-animal
// missions, the countdown and the distance at which a crossing animal is drawn.
#pragma once

namespace AnimalRules {

constexpr float kFleeDistance = 10.0f;     // metres: nearer than this, the animal runs off
constexpr float kThreatenDistance = 25.0f; // nearer than this, it threatens
constexpr float kCelebrationSeconds = 3.5f;

enum class Reaction { None, Threaten, Flee };

// What a waiting animal does with the truck at this true distance.
Reaction ReactionAt(float distance);

// Wolves: 3 stars in time with nobody hurt, 2 in time, 1 late; `roundedTime` to one decimal.
int WolfStars(float roundedTime, bool anyHurt, float star2);
// Sheep and crossing animals: the fewer hurt the better, 3 at or below star3, 2 at or below star2.
int FewerIsBetterStars(float hurt, float star3, float star2);

// One frame of a countdown: the time left, never below 0; `timeUp` when it would have gone
// negative this frame.
float CountDown(float left, float frameTime, bool& timeUp);

// Whether a crossing animal's body is drawn, given its fast distance to the truck; exactly
// at the limit it keeps what it has.
bool MeshShown(float distance, float limit, bool shownNow);

}  // namespace AnimalRules
