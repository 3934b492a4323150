// The speed table in one run, measured on the game program itself: headless free driving
// and the busiest built mission (game seconds per wall second), frames per second at
// 800x480 and 1280x720 at each quality level (offscreen, Mesa llvmpipe), the driving
// scene's first drawn frame, and resident memory. `scripts/bench` builds and runs it;
// `taskset -c 0,1` with LP_NUM_THREADS=2 gives the 2-core figures.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kWork = fs::temp_directory_path() / "kestrel-bench-speed";

// Runs the game program quietly; false when it could not be run or failed.
bool RunGame(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {}) {
    const std::string program = std::string(KESTREL_BINARY_DIR) + "/kestrel";
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), env.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    Json j = Json::parse(in, nullptr, false);
    return j.is_discarded() ? Json() : j;
}

double Ratio(const Json& j, const char* num, const char* den) {
    const double d = j.value(den, 0.0);
    return d > 0.0 ? j.value(num, 0.0) / d : 0.0;
}

void Row(const std::string& what, const std::string& value) { std::printf("| %-52s | %16s |\n", what.c_str(), value.c_str()); }

std::string Fixed(double v, int decimals, const char* unit = "") {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, v, unit);
    return text;
}

void HeadlessDriving() {
    const fs::path timings = kWork / "drive.json";
    if (!RunGame({"--headless", "--scene", "FreeFlight", "--drive-around", "600", "--data-dir", (kWork / "drive").string(),
                  "--timings", timings.string()})) {
        Row("headless free driving (game s per wall s)", "failed");
        return;
    }
    const Json t = ReadJson(timings);
    Row("headless free driving (game s per wall s)", Fixed(Ratio(t, "game_seconds", "wall_seconds"), 0, "x"));
    Row("  per CPU second (steadier on a busy machine)", Fixed(Ratio(t, "game_seconds", "cpu_seconds"), 0, "x"));
    Row("  its first frame / peak memory", Fixed(t.value("first_frame_seconds", 0.0), 2, " s") + " " +
                                              Fixed(t.value("peak_rss_mb", 0.0), 0, " MB"));
}

// The busiest kinds first: every car of a race or the traffic moving.
void BusiestMission() {
    const fs::path report = kWork / "missions.json";
    RunGame({"--headless", "--seed", "7", "--autoplay", "6,11,21,2,9,24,14,25", "--report", report.string(), "--data-dir",
             (kWork / "missions").string()});
    const Json rows = ReadJson(report);
    if (!rows.is_array()) {
        Row("busiest built mission (game s per wall s)", "failed");
        return;
    }
    for (const Json& r : rows) {
        if (r.value("result", "") == "not built" || r.value("wall_seconds", 0.0) <= 0.0) continue;
        Row("mission " + std::to_string(r.value("mission", 0)) + ", " + r.value("result", "") + " (game s per wall s)",
            Fixed(Ratio(r, "sim_seconds", "wall_seconds"), 0, "x"));
        return;  // the first one built is the busiest
    }
    Row("busiest built mission", "none built");
}

// The driving scene drawn in a window (offscreen) at one quality level.
Json Drawn(const std::string& size, int quality, int frames) {
    const std::string tag = size + "-q" + std::to_string(quality);
    const fs::path scenario = kWork / (tag + ".json");
    const fs::path timings = kWork / (tag + "-timings.json");
    {
        std::ofstream out(scenario);
        // A fixed frame time: every run draws the same frames, however fast each is drawn.
        out << Json{{"name", "bench " + tag}, {"scene", "FreeFlight"}, {"window", true}, {"frameTime", 1.0 / 60.0},
                    {"prefs", {{"quality", quality}}},
                    {"steps", Json::array({Json{{"frames", frames}}})}}
                   .dump();
    }
    if (!RunGame({"--scenario", scenario.string(), "--window", size, "--data-dir", (kWork / tag).string(), "--timings",
                  timings.string()},
                 {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}))
        return Json();
    return ReadJson(timings);
}

void Rendering(int frames) {
    const char* levels[] = {"low", "normal", "high"};
    for (const char* size : {"800x480", "1280x720"}) {
        for (int q = -1; q <= 1; ++q) {
            const Json t = Drawn(size, q, frames);
            const std::string what = std::string("drawn ") + size + ", " + levels[q + 1] + " (fps)";
            if (t.is_null()) {
                Row(what, "failed");
                continue;
            }
            Row(what, Fixed(t.value("steady_fps", 0.0), 1));
            if (std::string(size) == "1280x720" && q == 0) {
                Row("  CPU per frame, every thread (steadier when busy)", Fixed(t.value("steady_cpu_ms_per_frame", 0.0), 1, " ms"));
                Row("  first drawn frame of the driving scene", Fixed(t.value("first_frame_seconds", 0.0), 2, " s"));
                Row("  peak resident memory, drawn", Fixed(t.value("peak_rss_mb", 0.0), 0, " MB"));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(20, std::atoi(argv[1])) : 240;
    fs::remove_all(kWork);
    fs::create_directories(kWork);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("speed of the game program (%s, LP_NUM_THREADS=%s)\n\n", KESTREL_BINARY_DIR, threads ? threads : "unset");
    std::printf("| %-52s | %16s |\n|%s|%s|\n", "what", "figure", std::string(54, '-').c_str(), std::string(18, '-').c_str());
    HeadlessDriving();
    BusiestMission();
    Rendering(frames);
    fs::remove_all(kWork);
    return 0;
}
