// How the autopilot plays each mission kind. The checkpoint courses are driven from the
// course itself (Autoplay's default); every other kind registers a pilot of its own here, in
// its own file, so that adding a kind touches nothing else.
//
// A pilot drives only through the truck's driving commands (the AutoDriver, or PlayerMove
// directly) and the real dialog buttons: it never moves a body or calls a referee.
#pragma once

#include <functional>

class AutoDriver;
struct OneMission;

struct MissionPilot {
    // Once after Go, on the mission resource's first frame; false when there is nothing to drive.
    std::function<bool(const OneMission&)> begin;
    // Every frame while the mission runs, after the frame (may be empty).
    std::function<void(const OneMission&)> everyFrame;
    // Once when the mission has ended or timed out (may be empty).
    std::function<void()> end;
    // Seconds of game time the mission may take; 0 keeps the autoplay's default.
    double timeout = 0.0;
};

// Registers the pilot of one catalogue mission type (Config::type...); a later registration
// of the same type replaces the earlier one.
void RegisterMissionPilot(int type, MissionPilot pilot);
// The pilot of that type, or nullptr when the type is driven as a checkpoint course.
const MissionPilot* PilotFor(int type);

// Registers at static initialisation: `static const bool registered = RegisterPilotAtStart(...)`.
bool RegisterPilotAtStart(int type, MissionPilot pilot);

// The autopilot's driver on the object "Autopilot" (made when missing): route following
// through PlayerMove, for pilots that drive a route.
AutoDriver* AutopilotDriver();
