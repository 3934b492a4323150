// The player's side of the mission flow for the autoplay: onto a pad, the dialog buttons
// (pressed as a click would press them), and the frames in between.
#pragma once

#include <functional>
#include <string>

class StartMission;

namespace MissionSession {

// The pad of that mission under "Missions", or nullptr.
StartMission* PadOf(int mission);
// Puts the player's truck on the pad, at rest, facing along its respawn direction.
bool DriveOntoPad(const StartMission& pad);
// Presses the active dialog button bound to that mission-manager handler; false when none
// can be pressed now.
bool PressButtonFor(const std::string& handler);
// Runs frames until `done` holds or `seconds` of game time passed; returns whether it held.
bool RunUntil(const std::function<bool()>& done, double seconds);
// Keeps pressing until the button has been pressed (it may appear after an animation).
bool PressWhenReady(const std::string& handler, double seconds);

}  // namespace MissionSession
