// The soak run of the program: `kestrel --headless --soak SECONDS --seed N` plays random but
// legal input (driving, the light bar, the camera, the back key, every dialog button, app pause
// and resume, scene changes, missions started, won, lost, aborted and retried) through every
// scene and every built mission for SECONDS of real time. It fails on an error in the log, a
// transform that is not a finite number, or memory that keeps growing (a crash fails it too,
// through the sanitizers or the kernel), and prints the seed and its last actions either way.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <random>
#include <string>

#include "game/autopilot/SoakMonitor.h"

namespace talon {
struct AppHooks;
}

struct SoakSettings {
    double seconds = 60.0;  // of real time
    unsigned seed = 1;
};

struct SoakCounts {
    long long actions = 0;
    int scenes = 0;        // scene loads
    int buttons = 0;       // dialog buttons pressed
    int missionsStarted = 0, won = 0, lost = 0, aborted = 0, retried = 0;
};

class Soak {
public:
    explicit Soak(const SoakSettings& settings);
    // 0 when the run was clean, 1 with the fault printed.
    int Run();
    const SoakCounts& counts() const { return counts_; }

    // Adds --soak (a tool's run: a store of its own) and takes the run over when it is given.
    static void Install(talon::AppHooks& hooks);

private:
    void act();
    void note(const std::string& action);
    double elapsed() const;
    double uniform(double low, double high);
    bool chance(double p);

    void drive();
    void tapKey();
    void pressButton();
    void appPauseAndResume();
    void changeScene();
    void playMission();
    bool startMission(int mission);
    void endMissionAtRandom();
    int nextMission();
    bool pressWhenReady(const char* path);

    // Fails the run from a thread of its own when no action has finished for kHangSeconds.
    void watchForHangs();
    void frames(int count);
    void wait(double seconds);
    void report() const;

    SoakSettings settings_;
    std::mt19937 random_;
    SoakMonitor monitor_;
    SoakCounts counts_;
    std::deque<std::string> lastActions_;
    std::mutex actionsMutex_;  // lastActions_, between the run and the hang watch
    std::atomic<double> lastProgress_{0.0};
    std::atomic<bool> finished_{false};
    double started_ = 0.0;
    size_t nextScene_ = 0;
    size_t missionTurn_ = 0;
    // KESTREL_SOAK_LOG=1: every action on standard error as it is taken.
    bool printEveryAction_ = false;
};
