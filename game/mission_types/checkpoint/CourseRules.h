// The arithmetic of checkpoint courses, apart from any scene: speed windows, the gauge
// request, the final time's rounding, and the star ratings of time trials and of
// star-collecting courses. The referees call these; the tests pin them down.
#pragma once

#include <string>

#include "engine/math/Color.h"

namespace CourseRules {

// Both bounds belong to the window: a player who reads "80-120" and holds 80 is right.
bool InsideWindow(float speed, float minSpeed, float maxSpeed);

// Where the gauge should point: 0 at or below the window's floor, 1 at its ceiling, more
// above it (the gauge clamps). A window of zero width reads 1 once the floor is passed.
float GaugeRequest(float speed, float minSpeed, float maxSpeed);

// The gauge's colour for a shown value: red outside 0.15 .. 0.85, yellow on the two thin
// bands just inside those edges, green in between.
talon::Color GaugeColour(float value, const talon::Color& green, const talon::Color& yellow, const talon::Color& red);

// The sign's text, "80-120": each bound in its shortest form.
std::string WindowText(float minSpeed, float maxSpeed);

// Final time to one decimal, exact halves to the even tenth (12.25 -> 12.2, 12.75 -> 12.8).
float RoundToTenth(float seconds);

// Time trial: 3 when untouched and in time, 2 when touched but in time, 1 when late.
int TimeTrialStars(bool touched, float roundedTime, float star2);

// Star-collecting courses: 3 at or above star3, 2 at or above star2, else 1.
int CollectedStars(float collected, float star3, float star2);

}  // namespace CourseRules
