/*
 * Connects the autoplay and the measuring drive to the command line. InstallAutoplay registers the
 * options and wraps the customRun hook, which picks RunAutoplay, RunDriveAround or the hook that
 * was there before. Both runners check their values before any driving starts and return the exit
 * code: 2 for unusable arguments, 1 for a run that did not succeed, 0 otherwise.
 */
#include "game/autopilot/AutoplayOptions.h"

#include <cstdio>
#include <fstream>

#include "engine/app/Options.h"
#include "engine/app/Runner.h"
#include "engine/core/Format.h"
#include "game/autopilot/Autoplay.h"
#include "game/autopilot/DriveAround.h"
#include "game/core/Config.h"

namespace {

// Requires "autoplay" among the options, since at() throws without it; the hook checks that before
// calling.
int RunAutoplay(const talon::AppOptions& options) {
    std::string error;
    const std::vector<int> missions = ParseMissionList(options.extra.at("autoplay"), error);
    // ParseMissionList fills in the error whenever it returns an empty list, so there is always a
    // message to print.
    if (missions.empty()) {
        std::fprintf(stderr, "kestrel: %s\n", error.c_str());
        return 2;
    }
    AutoplaySettings settings;
    if (auto shots = options.extra.find("shots"); shots != options.extra.end()) settings.shotsDirectory = shots->second;
    if (auto after = options.extra.find("shot-after"); after != options.extra.end()) {
        const auto seconds = talon::ParseFloat(after->second);
        // Zero is accepted here and asks for the picture as soon as driving begins.
        if (!seconds || *seconds < 0.0f) {
            std::fprintf(stderr, "kestrel: --shot-after: give the seconds of driving before the picture\n");
            return 2;
        }
        settings.playShotAfter = *seconds;
    }
    settings.fromMenu = options.extra.count("from-menu") > 0;
    const std::vector<AutoplayResult> results = PlayMissions(missions, settings);
    // Printed and flushed before the report is written, so the table is out even if the file
    // fails.
    std::printf("%s", ResultTable(results).c_str());
    std::fflush(stdout);
    if (auto report = options.extra.find("report"); report != options.extra.end()) {
        std::ofstream out(report->second);
        out << ResultJson(results).dump(1) << "\n";
        // A file that could not be opened leaves the stream failed, so this test after the write
        // covers that too. The exit code is then 1 even if all missions were won.
        if (!out) {
            std::fprintf(stderr, "kestrel: --report: cannot write %s\n", report->second.c_str());
            return 1;
        }
    }
    return AllWon(results) ? 0 : 1;
}

// --drive-around SECONDS: free driving for measurements (with --timings).
int RunDriveAround(const talon::AppOptions& options) {
    const auto seconds = talon::ParseFloat(options.extra.at("drive-around"));
    if (!seconds || *seconds <= 0.0f) {
        std::fprintf(stderr, "kestrel: --drive-around: give the game seconds to drive\n");
        return 2;
    }
    // The counter may already hold a distance, so the drive is measured as a difference.
    const float kmBefore = Config::DistanceKM;
    const double driven = DriveAround(*seconds);
    std::printf("drove %.1f s of game time, %.2f km\n", driven, Config::DistanceKM - kmBefore);
    // DriveAround returns 0 when it finds no island, driver or truck.
    return driven > 0.0 ? 0 : 1;
}

}  // namespace

void InstallAutoplay(talon::AppHooks& hooks) {
    talon::CommandLine::AddOption({"autoplay", true, "all|3,4,...: play these missions with the autopilot, print a table", true});
    talon::CommandLine::AddOption({"report", true, "FILE: with --autoplay, the results as a JSON array"});
    talon::CommandLine::AddOption({"from-menu", false, "with --autoplay: start on the main menu and press Play and Go"});
    talon::CommandLine::AddOption({"shots", true, "DIR: with --autoplay in a window, M<n>-start.png behind the truck at each start", false, true});
    talon::CommandLine::AddOption({"shot-after", true, "SECONDS: with --shots, when M<n>-play.png is taken (default 8)"});
    talon::CommandLine::AddOption({"drive-around", true, "SECONDS: the autopilot tours the island for that much game time (measurements)"});
    // Copied before the hook is replaced and captured by value; reading hooks.customRun inside the
    // lambda would make it call itself.
    auto previous = hooks.customRun;
    hooks.customRun = [previous](const talon::AppOptions& options) {
        // With both options given, autoplay wins and the drive is skipped.
        if (options.extra.count("autoplay")) return RunAutoplay(options);
        if (options.extra.count("drive-around")) return RunDriveAround(options);
        return previous ? previous(options) : -1;
    };
}
