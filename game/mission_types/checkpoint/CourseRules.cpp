#include "game/mission_types/checkpoint/CourseRules.h"

#include <cfenv>
#include <cmath>

#include "engine/core/Format.h"

namespace CourseRules {

bool InsideWindow(float speed, float minSpeed, float maxSpeed) { return minSpeed <= speed && speed <= maxSpeed; }

float GaugeRequest(float speed, float minSpeed, float maxSpeed) {
    if (speed <= minSpeed) return 0.0f;
    const float width = maxSpeed - minSpeed;
    // A course author may give a one-speed window; past its floor the gauge is full.
    if (width <= 0.0f) return 1.0f;
    return (speed - minSpeed) / width;
}

talon::Color GaugeColour(float value, const talon::Color& green, const talon::Color& yellow, const talon::Color& red) {
    if ((value > 0.15f && value < 0.2f) || (value > 0.8f && value < 0.85f)) return yellow;
    if (value < 0.15f || value > 0.85f) return red;
    return green;
}

std::string WindowText(float minSpeed, float maxSpeed) {
    return talon::FormatShortest(minSpeed) + "-" + talon::FormatShortest(maxSpeed);
}

float RoundToTenth(float seconds) {
    // nearbyint follows the current rounding mode; the default one sends ties to even,
    // which is what the result screen promises.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double tenths = std::nearbyint(static_cast<double>(seconds) * 10.0);
    std::fesetround(saved);
    return static_cast<float>(tenths / 10.0);
}

int TimeTrialStars(bool touched, float roundedTime, float star2) {
    if (roundedTime > star2) return 1;
    return touched ? 2 : 3;
}

int CollectedStars(float collected, float star3, float star2) {
    if (collected >= star3) return 3;
    if (collected >= star2) return 2;
    return 1;
}

}  // namespace CourseRules
