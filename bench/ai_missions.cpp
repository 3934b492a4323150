// The busiest missions headless: the race (three opponents) and the wrong-way road (its
// traffic), beside a checkpoint course the truck drives alone. Each is played by the
// game's own autopilot in a child process; its report gives the simulated and the wall
// seconds of the mission itself (not the drive to the pad). Printed: real-time factor and
// milliseconds per frame (the game runs on one thread: wall time per frame is CPU time).
//
//   build/release/bench/bench_ai_missions            (pin with taskset -c 0,1 to compare)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

struct Played {
    double sim = 0.0, wall = 0.0;
    std::string result;
};

// kestrel --headless --autoplay N --report FILE, quietly; the row of mission N.
Played Play(int mission) {
    const std::string program = std::string(KESTREL_BINARY_DIR) + "/kestrel";
    const std::string report = "/tmp/bench_ai_missions_" + std::to_string(::getpid()) + ".json";
    std::vector<std::string> args = {program, "--headless", "--seed", "1", "--autoplay", std::to_string(mission), "--report", report};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Played p;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(report);
        const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
        if (rows.is_array() && !rows.empty()) {
            p.sim = rows[0].value("sim_seconds", 0.0);
            p.wall = rows[0].value("wall_seconds", 0.0);
            p.result = rows[0].value("result", std::string());
        }
        std::remove(report.c_str());
    }
    posix_spawn_file_actions_destroy(&quiet);
    return p;
}

}  // namespace

int main() {
    struct Case {
        const char* name;
        int mission;
    } cases[] = {{"truck alone: time trial 13", 13}, {"race 6: truck + 3 opponents", 6}, {"wrong way 11: truck + traffic", 11},
                 {"chase 2: truck + fleeing car", 2}};
    std::printf("%-32s %8s %8s %8s %10s %10s\n", "mission", "result", "sim s", "wall s", "x real", "ms/frame");
    for (const Case& c : cases) {
        // The best of three: the machine is shared.
        Played best;
        for (int i = 0; i < 3; ++i) {
            const Played p = Play(c.mission);
            if (best.wall == 0.0 || (p.wall > 0.0 && p.wall < best.wall)) best = p;
        }
        const double factor = best.wall > 0.0 ? best.sim / best.wall : 0.0;
        const double msPerFrame = best.sim > 0.0 ? best.wall * 1000.0 / (best.sim / kFrameTime) : 0.0;
        std::printf("%-32s %8s %8.1f %8.2f %10.0f %10.3f\n", c.name, best.result.c_str(), best.sim, best.wall, factor, msPerFrame);
    }
    return 0;
}
