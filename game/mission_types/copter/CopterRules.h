// The arithmetic of the copter chase, apart from any scene: the distance shown from the
// true horizontal distance, and the rating by the largest distance.
#pragma once

namespace CopterRules {

constexpr float kGraceSeconds = 3.0f;

// floor(horizontal metres) / 1.5: 45.9 m reads 30.0.
float ShownDistance(float horizontalMetres);

// 3 at or below star3, 2 at or below star2, else 1.
int Stars(float maxDistance, float star3, float star2);

}  // namespace CopterRules
