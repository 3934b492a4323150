// What the two star-collecting referees share: the reset of the score at the first
// frame with their opening message, a star picked up, and the rating at the end gate.
#pragma once

#include <string>

#include "game/mission_types/checkpoint/CourseLinks.h"

namespace StarCourse {

void Begin(Write* write, const std::string& message);
void CountStar(const talon::Component& referee);
void Rate();

}  // namespace StarCourse
