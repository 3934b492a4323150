/*
 * Plays missions unattended and collects one result for each. PlayMissions swaps in a temporary
 * store, resets Config, brings up the driving scene once and hands the missions one by one to
 * PlayMission. That drives onto the pad, presses Go, lets a MissionPilot or the course route
 * steer, and waits until Config::Step says won or failed or the time runs out. Config::Step is the
 * state shared with the game: the code here polls it between frames that MissionSession::RunUntil
 * lets pass. LeaveMission brings the scene back to free driving, which the next mission needs in
 * order to start.
 */
#include "game/autopilot/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "engine/app/Runner.h"
#include "engine/app/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/autopilot/AutoDriver.h"
#include "game/autopilot/CourseReader.h"
#include "game/autopilot/MissionPilots.h"
#include "game/autopilot/MenuSession.h"
#include "game/autopilot/MissionSession.h"
#include "game/core/Config.h"
#include "game/core/RunInit.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionReadiness.h"
#include "game/missions/Write.h"
#include "game/mission_types/checkpoint/CheckMain.h"

namespace {

// Highest mission number that ParseMissionList accepts, and the last one "all" expands to.
constexpr int kCatalogueSize = 25;

// Points into Config::AllMissions, so the result must not outlive a change to that list; null when
// no record has the number.
const OneMission* Record(int mission) {
    for (const OneMission& m : Config::AllMissions)
        if (m.Id == mission) return &m;
    return nullptr;
}

// How hard the autopilot drives each kind of course.
autopilot::RouteLimits LimitsFor(const OneMission& m) {
    // Starts from the defaults of RouteLimits; a branch changes just the limits it names, so a
    // speed trap keeps the default cornering and clearance.
    autopilot::RouteLimits limits;
    if (m.Type == Config::typeCheckpoint && m.opt1 == 1) {  // the runway at the high-speed limit
        limits.cruiseSpeed = 70.0f;
        limits.lateralAccel = 5.0f;
        limits.clearance = 2.5f;
    } else if (m.Type == Config::typeCheckpoint) {
        limits.cruiseSpeed = 15.0f;
        limits.lateralAccel = 4.0f;
    } else if (m.Type == Config::typeSpeedTrap) {
        limits.cruiseSpeed = 30.0f;
    } else {
        limits.cruiseSpeed = 12.0f;
        limits.clearance = 2.2f;
    }
    return limits;
}

// Metres of road past the end gate. The runway is entered at up to 70 m/s instead of 12 to 30,
// hence the longer stretch; its condition has to match the first branch of LimitsFor.
float RunOutFor(const OneMission& m) { return m.Type == Config::typeCheckpoint && m.opt1 == 1 ? 150.0f : 25.0f; }

// Both variables must agree: the game step alone may say "in game" while MissionStep still holds a
// mission.
bool FreeDriving() {
    return (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady) &&
           Config::MissionStep == Config::mstepNone;
}

AutoDriver* Driver() { return AutopilotDriver(); }

// Back to free driving whatever the mission's end: Continue, abort, or the manager itself.
void LeaveMission(const AutoplayResult& r) {
    // Stays false after a timeout, or when the button could not be pressed in time; the manager
    // then aborts the mission directly.
    bool left = false;
    if (r.result == "won") left = MissionSession::PressWhenReady("onClickWinEndMission", 30.0);
    else if (Config::Step == Config::stepFinFailed) left = MissionSession::PressWhenReady("onClickLostEndAbort", 30.0);
    if (!left) {
        if (talon::GameObject* missions = talon::GameObject::Find("Missions"))
            if (auto* manager = missions->GetComponent<ManageMission>()) manager->onClickAbortMission();
    }
    // The outcome of this wait is dropped: PlayMission waits for free driving again before the
    // next pad.
    MissionSession::RunUntil(FreeDriving, 10.0);
}

// False when the mission holds nothing the autopilot knows how to drive.
bool DriveCourse(const OneMission& m) {
    // Has to run after the mission resource is in the scene, because the course is read from live
    // objects. An end gate alone is enough to drive to.
    const autopilot::Course course = autopilot::ReadCourse();
    if (!course.found && !course.end) return false;
    talon::GameObject* player = talon::GameObject::Find("Player");
    const talon::Vector3 from = player ? player->transform()->position() : talon::Vector3(0.0f);
    // Course to waypoints, waypoints to a route that respects obstacles and limits, and that route
    // to the driver, which follows it from its own LateUpdate.
    Driver()->Drive(autopilot::BuildRoute(autopilot::CourseWaypoints(course, from, RunOutFor(m)), course.obstacles, LimitsFor(m)));
    return true;
}

// What the HUD says about the loss, and where the truck was, for whoever tunes a course.
std::string LossReason() {
    // Needs the mission's objects and HUD still in place, so it is called before LeaveMission. The
    // gate number counts from one: currentWay 0 is reported as gate 1.
    std::string reason = "no reason given";
    if (talon::GameObject* camera = talon::GameObject::Find("Main Camera"))
        if (auto* hud = camera->GetComponent<Write>(); hud && hud->hasFailedExplication) reason = hud->failedExplication;
    if (talon::GameObject* mission = talon::GameObject::Find("Mission"))
        if (auto* referee = mission->GetComponent<CheckMain>(); referee && referee->SpeedTrap)
            reason += " (gate " + std::to_string(referee->currentWay + 1) + " at " + talon::FormatFixed(referee->carSpeed, 0) + " km/h)";
    return reason;
}

// DIR/M<n>-<moment>.png of the last frame.
void SaveShot(int mission, const std::string& directory, const char* moment) {
    // Succeeds quietly when the directory is already there, so both pictures of a mission can call
    // it.
    std::filesystem::create_directories(directory);
    // Built piece by piece: GCC 12 warns (wrongly) about a chain of + on a literal here.
    std::string file = "M";
    file += std::to_string(mission);
    file += "-";
    file += moment;
    file += ".png";
    talon::SaveFrameScreenshot((std::filesystem::path(directory) / file).string());
}

// The camera needs a moment to swing in behind the truck at its new place.
void TakeStartShot(int mission, const std::string& directory) {
    constexpr double kSettleSeconds = 2.0;
    const double until = talon::Time::time + kSettleSeconds;
    // The limit is a second longer than the wait, so normally the condition ends it and not the
    // timeout.
    MissionSession::RunUntil([until] { return talon::Time::time >= until; }, kSettleSeconds + 1.0);
    SaveShot(mission, directory, "start");
}


// Text that already fills the column is returned whole: a long entry shifts its row but is never
// cut.
std::string Padded(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

// One bad item rejects the whole list: "3,26" gives an empty list and an error naming 26. Order
// and duplicates are kept, so "3,3" plays mission 3 twice.
std::vector<int> ParseMissionList(const std::string& text, std::string& error) {
    std::vector<int> out;
    if (text == "all") {
        for (int i = 1; i <= kCatalogueSize; ++i) out.push_back(i);
        return out;
    }
    std::stringstream list(text);
    std::string item;
    // An empty text yields no item at all and is caught after the loop; a trailing comma, as in
    // "3,4,", adds none either.
    while (std::getline(list, item, ',')) {
        const auto n = talon::ParseInt(item);
        if (!n || *n < 1 || *n > kCatalogueSize) {
            error = "--autoplay: \"" + item + "\" is not a mission number (1.." + std::to_string(kCatalogueSize) + ")";
            return {};
        }
        out.push_back(static_cast<int>(*n));
    }
    if (out.empty()) error = "--autoplay: give \"all\" or mission numbers, e.g. 3,4,10";
    return out;
}

// Record comes first, so an unknown number is turned down before the readiness check is asked.
bool MissionBuilt(int mission) { return Record(mission) && MissionReadiness::Missing(mission).empty(); }

// The result moves from "not built" to "timeout" once the mission is known to be playable, and to
// "won" or "lost" only when the referee has decided; an early return therefore reports the stage
// reached.
AutoplayResult PlayMission(int mission, const AutoplaySettings& settings) {
    AutoplayResult r;
    r.mission = mission;
    const OneMission* m = Record(mission);
    StartMission* pad = MissionSession::PadOf(mission);
    if (!m || !MissionBuilt(mission) || !pad) return r;
    r.result = "timeout";
    if (!MissionSession::RunUntil(FreeDriving, 30.0) || !MissionSession::DriveOntoPad(*pad)) return r;
    // Reaching the pad opens the briefing, seen as stepLoadingMission; only then is there a Go
    // button to press.
    if (!MissionSession::RunUntil([] { return Config::Step == Config::stepLoadingMission; }, 5.0) ||
        !MissionSession::PressWhenReady("onClickLaunchMission", 30.0)) {
        LeaveMission(r);
        return r;
    }
    // Both clocks start right after Go, so the settling time of a start picture counts in the
    // reported times, but not against the mission timeout, which starts later.
    const double simStart = talon::Time::time;
    const auto wallStart = std::chrono::steady_clock::now();
    talon::App::StepFrame();  // the mission resource's first frame
    if (!settings.shotsDirectory.empty()) TakeStartShot(mission, settings.shotsDirectory);
    // A pilot for the mission's type takes precedence; without one the gates, stars and end gate
    // found in the scene are driven.
    const MissionPilot* pilot = PilotFor(m->Type);
    const bool driving = pilot ? pilot->begin(*m) : DriveCourse(*m);
    if (!driving) {
        talon::Log::Warning("autoplay: mission " + std::to_string(mission) + ": no course the autopilot can drive");
        if (pilot && pilot->end) pilot->end();
        LeaveMission(r);
        return r;
    }
    // A pilot's own positive timeout overrides the one in the settings.
    const double timeout = pilot && pilot->timeout > 0.0 ? pilot->timeout : settings.missionTimeout;
    // A negative time means no picture. Otherwise it is an absolute game time: driving from 40 s
    // with the default 8 gives a picture at 48 s.
    const double playShotAt = settings.shotsDirectory.empty() ? -1.0 : talon::Time::time + settings.playShotAfter;
    const bool ended = MissionSession::RunUntil(
        [pilot, m, mission, &settings, playShotAt, shot = false]() mutable {
            // Once the mission is decided the pilot gets no more frames and a picture still due is
            // dropped.
            const bool over = Config::Step == Config::stepWinMission || Config::Step == Config::stepFinFailed;
            if (!over && pilot && pilot->everyFrame) pilot->everyFrame(*m);
            if (!over && !shot && playShotAt >= 0.0 && talon::Time::time >= playShotAt) {
                shot = true;
                SaveShot(mission, settings.shotsDirectory, "play");
            }
            return over;
        },
        timeout);
    // Taken before the cleanup, so pressing Continue and waiting for free driving do not count.
    r.simSeconds = talon::Time::time - simStart;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (pilot && pilot->end) pilot->end();
    // The driver must let go before LeaveMission, or it would keep steering while the end screens
    // are handled.
    Driver()->Stop();
    // Without a decision the result stays "timeout", with no stars and no score but with the times
    // filled in.
    if (ended && Config::Step == Config::stepWinMission) {
        r.result = "won";
        r.stars = Config::winNbStar;
        r.score = Config::winScore;
    } else if (ended) {
        r.result = "lost";
        r.score = Config::winScore;
        talon::Log::Warning("autoplay: mission " + std::to_string(mission) + " lost: " + LossReason());
    }
    // Comes last because the step, stars and score above are read from Config while the mission's
    // end still stands.
    LeaveMission(r);
    return r;
}

std::vector<AutoplayResult> PlayMissions(const std::vector<int>& missions, const AutoplaySettings& settings) {
    // A store of its own: the player's progress is neither read nor touched, and every run
    // starts from the same state.
    const std::filesystem::path store = std::filesystem::temp_directory_path() / ("kestrel-autoplay-" + std::to_string(::getpid()));
    // The player's store is closed before anything else is opened or deleted, so DeleteAll can
    // only hit the temporary one. Removing the directory first clears leftovers of an earlier
    // process with the same id.
    talon::PlayerPrefs::CloseWithoutSaving();
    std::filesystem::remove_all(store);
    talon::PlayerPrefs::Open(store);
    talon::PlayerPrefs::DeleteAll();
    Config::ResetToDefaults();
    InitializeRunOnce(talon::Screen::width, talon::Screen::height, talon::Screen::dpi);
    Config::showIntro = false;
    std::vector<AutoplayResult> results;
    const bool driving = settings.fromMenu ? MenuSession::PlayFromMenu() : talon::Engine::Get().scenes().LoadSceneNow("FreeFlight");
    if (!driving) {
        talon::Log::Error("autoplay: the driving scene does not load");
        // Each listed mission still gets a row, with the default "not built", so the results match
        // the list and AllWon is false.
        for (int n : missions) {
            AutoplayResult unplayed;
            unplayed.mission = n;
            results.push_back(unplayed);
        }
    } else {
        // The missions share this one scene, which is not reloaded between them.
        for (int n : missions) results.push_back(PlayMission(n, settings));
    }
    // Close first, then delete: the store must not be open while its directory goes away.
    talon::PlayerPrefs::CloseWithoutSaving();
    std::filesystem::remove_all(store);
    return results;
}

std::string ResultTable(const std::vector<AutoplayResult>& results) {
    // The column widths here must match the Padded calls below: 9, 11, 7, 9 and 8 characters, the
    // last column unpadded.
    std::string out = "mission  result     stars  score    sim s   wall s\n";
    for (const AutoplayResult& r : results) {
        out += Padded(std::to_string(r.mission), 9) + Padded(r.result, 11) + Padded(std::to_string(r.stars), 7) +
               Padded(r.score.empty() ? "-" : r.score, 9) + Padded(talon::FormatFixed(r.simSeconds, 1), 8) +
               talon::FormatFixed(r.wallSeconds, 2) + "\n";
    }
    return out;
}

nlohmann::json ResultJson(const std::vector<AutoplayResult>& results) {
    nlohmann::json out = nlohmann::json::array();
    for (const AutoplayResult& r : results)
        out.push_back({{"mission", r.mission}, {"result", r.result}, {"stars", r.stars}, {"score", r.score},
                       {"sim_seconds", r.simSeconds}, {"wall_seconds", r.wallSeconds}});
    return out;
}

// An empty list counts as not won, so a run that played nothing does not pass.
bool AllWon(const std::vector<AutoplayResult>& results) {
    for (const AutoplayResult& r : results)
        if (r.result != "won") return false;
    return !results.empty();
}
