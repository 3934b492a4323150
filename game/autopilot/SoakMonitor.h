// What the soak run watches while it plays: errors in the log, transforms that are no longer
// finite numbers, and the memory the process holds (sampled after every action; the most it
// held in its last minute is compared with the most it held in its first). The first fault
// found is kept with the time it was found.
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
    // `elapsed` of `total` wall seconds: records the resident memory, and prints it once a
    // minute (KESTREL_SOAK_MEMORY=SECONDS for another interval).
    void SampleMemory(double elapsed, double total);
    // One sample of `bytes`: the baseline is the most held in the first minute (the first
    // quarter of a shorter run), the latest the most held in the last one.
    void RecordMemory(double elapsed, double total, long long bytes);
    // The end of a run of `total` seconds: the latest more than 10 % above the baseline is a
    // fault (in runs shorter than kFullCheckSeconds, more than twice the baseline). False then.
    bool JudgeMemory(double total);
    // A last sample, then the judgement.
    void CheckMemoryAtEnd(double total);
    static constexpr double kFullCheckSeconds = 300.0;

    void Fail(const std::string& why);
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    double baselineMegabytes() const { return baseline_ / 1048576.0; }
    double latestMegabytes() const { return latest_ / 1048576.0; }

    // Resident memory of this process in bytes (0 when it cannot be read).
    static long long ResidentBytes();
    // Bytes the allocator has handed out and not had back (the heap in use).
    static long long HeapInUseBytes();

private:
    std::string failure_;
    long long baseline_ = 0;
    long long latest_ = 0;
    double printEvery_ = 60.0;
    double nextPrint_ = 0.0;
};
