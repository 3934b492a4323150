/*
 * Keeps the star score in Config: Begin zeroes it, CountStar adds one, and Rate turns the count
 * into stars and a score text.
 */
#include "game/mission_types/checkpoint/StarCourse.h"

#include "engine/core/Format.h"
#include "game/core/Config.h"
#include "game/mission_types/checkpoint/CourseRules.h"
#include "game/missions/ManageMission.h"
#include "game/missions/Write.h"

namespace StarCourse {

void Begin(Write* write, const std::string& message) {
    Config::winScore = "0";
    Config::currentScore = 0.0f;
    Config::currentScore2 = 0.0f;
    CourseLinks::ShowTopLeft(write, message, 0, true);
}

void CountStar(const talon::Component& referee) {
    CourseLinks::PlayOwnSound(referee);
    Config::currentScore += 1.0f;
}

// The thresholds come from currentMISSION, so the mission must be set by now. currentScore is read
// here, not changed.
void Rate() {
    Config::winNbStar =
        CourseRules::CollectedStars(Config::currentScore, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = talon::FormatShortest(Config::currentScore);
}

}  // namespace StarCourse
