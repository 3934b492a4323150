// What the soak run watches while it plays: errors in the log, transforms that are no longer
// finite numbers, and the memory the process holds (sampled, and compared with the end of
// its first minute). The first fault found is kept with the time it was found.
#pragma once

#include <string>

class SoakMonitor {
public:
    // Listens to the log (and still prints it) from now until destroyed.
    SoakMonitor();
    ~SoakMonitor();
    SoakMonitor(const SoakMonitor&) = delete;
    SoakMonitor& operator=(const SoakMonitor&) = delete;

    // Every transform of the scene: position, rotation and scale finite.
    void CheckTransforms();
    // `elapsed` of `total` wall seconds: takes the baseline at the end of the first minute
    // (or the first quarter of a shorter run) and the latest value.
    void SampleMemory(double elapsed, double total);
    // The end of a run of `total` seconds: memory more than 10 % above the baseline is a fault
    // (in runs shorter than kFullCheckSeconds, more than twice the baseline).
    void CheckMemoryAtEnd(double total);
    static constexpr double kFullCheckSeconds = 300.0;

    void Fail(const std::string& why);
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    double baselineMegabytes() const { return baseline_ / 1048576.0; }
    double latestMegabytes() const { return latest_ / 1048576.0; }

    // Resident memory of this process in bytes (0 when it cannot be read).
    static long long ResidentBytes();

private:
    std::string failure_;
    long long baseline_ = 0;
    long long latest_ = 0;
};
