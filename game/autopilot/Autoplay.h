// The autoplay mode of the program: plays the listed missions one after the other in the
// driving scene the way a player would (onto the pad, Go, the course, Continue) with the
// autopilot at the wheel, and reports each result as a table and as JSON.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct AutoplayResult {
    int mission = 0;
    std::string result = "not built";  // "won", "lost", "timeout" or "not built"
    int stars = 0;
    std::string score;
    double simSeconds = 0.0;   // game time from Go to the result
    double wallSeconds = 0.0;  // real time of the same stretch
};

struct AutoplaySettings {
    double missionTimeout = 180.0;  // seconds of game time a mission may take
    // When set (and the game draws), "M<n>-start.png" here: the view behind the truck at the
    // start of each course, taken while the truck still waits for its first throttle.
    std::string shotsDirectory;
    double playShotAfter = 8.0;  // seconds of driving before the "play" picture
    // Start on the main menu and reach the driving scene through its Play and Go buttons.
    bool fromMenu = false;
};

// "all" or a comma list of mission numbers ("3,4,10"); empty with `error` set when the
// text names no mission or one outside the catalogue.
std::vector<int> ParseMissionList(const std::string& text, std::string& error);

// Whether the mission's kind has a referee in this build and its resource exists.
bool MissionBuilt(int mission);

// Plays one mission in the loaded driving scene and leaves it back in free driving.
AutoplayResult PlayMission(int mission, const AutoplaySettings& settings);

// Every listed mission in a fresh driving scene on a fresh store; results in list order.
std::vector<AutoplayResult> PlayMissions(const std::vector<int>& missions, const AutoplaySettings& settings);

std::string ResultTable(const std::vector<AutoplayResult>& results);
nlohmann::json ResultJson(const std::vector<AutoplayResult>& results);
bool AllWon(const std::vector<AutoplayResult>& results);
