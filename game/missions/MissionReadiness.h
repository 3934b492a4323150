// Whether a mission can be played in this build: its resource ("mission/M<n>-prefab")
// exists and its object "Mission" (or "AI", the helicopter of a copter chase) carries a
// referee the game knows. A pad of a mission
// that is not ready sends the player back to free driving with a word on the HUD.
#pragma once

#include <string>

namespace MissionReadiness {

// "" when mission `id` can be played, else what is missing (for the log).
std::string Missing(int id);

// The HUD line shown instead of an empty mission.
inline constexpr const char* kNotReadyText = "This mission is not ready yet";

}  // namespace MissionReadiness
