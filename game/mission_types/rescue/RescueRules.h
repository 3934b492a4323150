// The arithmetic of the rescue missions, apart from any scene: the hiker rescue's rating by
// exact star counts, the accident run's arrival test and its rating by the time left.
#pragma once

namespace RescueRules {

constexpr float kAccidentRadius = 30.0f;    // metres from the accident
constexpr float kAccidentStopSpeed = 10.0f; // raw forward speed below which the truck has stopped

// Hiker rescue: 3 when the stars taken equal star3, 2 when they equal star2, else 1.
int HikerStars(float starsTaken, float star3, float star2);

// Accident run: stopped near enough to the accident.
bool ArrivedAtAccident(float horizontalDistance, float forwardSpeed);
// Accident run: 3 with more than star3 seconds left, 2 with more than star2, else 1.
int AccidentStars(float secondsLeft, float star3, float star2);

}  // namespace RescueRules
