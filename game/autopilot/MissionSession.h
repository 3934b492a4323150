// The player's side of the mission flow for the autoplay: driving onto a pad, the dialog buttons
// (pressed as a click would press them), and the frames in between.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/autopilot/Route.h"

class StartMission;

namespace MissionSession {

// The pad of that mission under "Missions", or nullptr.
StartMission* PadOf(int mission);
// Drives the player's truck from wherever it stands onto the pad, over the island (roads
// where they go, round water, steep ground and the other pads), through its driving
// commands, refuelling on the way if the tank runs dry; true once the pad has taken the
// truck (the mission manager holds it and opens the briefing).
bool DriveOntoPad(const StartMission& pad);
// The line DriveOntoPad drives from `from`; empty when the island has no way there.
std::vector<autopilot::RoutePoint> RouteToPad(const StartMission& pad, talon::Vector3 from);
// Presses the active dialog button bound to that mission-manager handler; false when none
// can be pressed now.
bool PressButtonFor(const std::string& handler);
// Runs frames until `done` holds or `seconds` of game time passed; returns whether it held.
bool RunUntil(const std::function<bool()>& done, double seconds);
// Keeps pressing until the button has been pressed (it may appear after an animation).
bool PressWhenReady(const std::string& handler, double seconds);

}  // namespace MissionSession
