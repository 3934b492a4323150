// Builds the mission catalogue, Config::AllMissions, once at start-up. The 25 missions are
// fixed data; a mission's world side lives in its pad and its mission resource.
#pragma once

class InitMissions {
public:
    // Empties Config::AllMissions and appends the 25 missions in Id order (position = Id - 1).
    // Calling it again rebuilds the same catalogue.
    static void setAllMissions();
};
