// The soak's memory rule, fed with made-up samples: warm-up and the difference between a light
// and a heavy scene are not growth; memory that climbs through the run is.
#include <gtest/gtest.h>

#include <functional>

#include "game/autopilot/SoakMonitor.h"

namespace {

constexpr long long kMB = 1048576;

// A sample every 2 s of a `total`-second run; `megabytes(t)` is the memory held at t.
bool JudgedClean(double total, const std::function<double(double)>& megabytes) {
    SoakMonitor monitor;
    for (double t = 0.0; t <= total; t += 2.0)
        monitor.RecordMemory(t, total, static_cast<long long>(megabytes(t) * kMB));
    return monitor.JudgeMemory(total);
}

// The menu holds about 110 MB, the island about 150 MB; scenes change every few seconds.
double Scenes(double t) { return static_cast<long long>(t / 6.0) % 3 == 0 ? 110.0 : 150.0; }

TEST(SoakMemoryRule, WarmUpAndSceneChangesAreNotGrowthButAClimbIs) {
    struct Case {
        const char* name;
        double total;
        std::function<double(double)> megabytes;
        bool clean;
    } cases[] = {
        {"flat", 600, [](double) { return 150.0; }, true},
        {"warm-up in the first seconds, then flat", 600, [](double t) { return t < 20 ? 90.0 + 3.0 * t : 150.0; }, true},
        {"menu and island in turn, ending in the menu", 600, [](double t) { return t > 590 ? 110.0 : Scenes(t); }, true},
        {"menu and island in turn, the first minute's last sample in the menu", 600,
         [](double t) { return t >= 58 && t <= 62 ? 110.0 : Scenes(t); }, true},
        {"7 MB a minute", 3600, [](double t) { return 150.0 + 7.0 * t / 60.0; }, false},
        {"1 MB a minute over an hour", 3600, [](double t) { return Scenes(t) + t / 60.0; }, false},
        {"one step of a fifth after the first minute", 600, [](double t) { return t < 120 ? 150.0 : 180.0; }, false},
        {"a short run: a fifth more is still warm-up", 20, [](double t) { return t < 5 ? 150.0 : 180.0; }, true},
        {"a short run: doubling is not", 20, [](double t) { return t < 5 ? 150.0 : 310.0; }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(JudgedClean(c.total, c.megabytes), c.clean) << c.name;
}

TEST(SoakMemoryRule, TheFaultNamesBothFigures) {
    SoakMonitor monitor;
    monitor.RecordMemory(10.0, 600.0, 150 * kMB);
    monitor.RecordMemory(599.0, 600.0, 200 * kMB);
    EXPECT_FALSE(monitor.JudgeMemory(600.0));
    EXPECT_NE(monitor.failure().find("150.0 MB in the first minute to 200.0 MB in the last"), std::string::npos)
        << monitor.failure();
}

}  // namespace
