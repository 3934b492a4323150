/*
 * Collects the faults of a soak run and keeps the first one in failure_. Errors arrive through the
 * log sink while the object lives, whereas transforms and memory are looked at when the caller
 * asks. Memory samples pass through RecordMemory into two peaks, one for the start of the run and
 * one for its end, and JudgeMemory compares them once sampling is over.
 */
#include "game/autopilot/SoakMonitor.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

bool Finite(const talon::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const talon::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

SoakMonitor::SoakMonitor() {
    // Text that does not parse, or an interval below one second, leaves the default in place.
    if (const char* every = std::getenv("KESTREL_SOAK_MEMORY"))
        if (const auto seconds = talon::ParseDouble(every); seconds && *seconds >= 1.0) printEvery_ = *seconds;
    talon::Log::SetSink([this](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        if (line.find(" : error: ") != std::string::npos) Fail("an error in the log: " + line);
    });
}

// The sink holds a pointer to this object, so it has to be removed before the object goes.
SoakMonitor::~SoakMonitor() { talon::Log::SetSink(nullptr); }

void SoakMonitor::Fail(const std::string& why) {
    // Later faults are dropped, since they may only be consequences of the first.
    if (failure_.empty()) failure_ = "at " + talon::FormatFixed(talon::Time::time, 2) + " s of game time: " + why;
}

void SoakMonitor::CheckTransforms() {
    for (talon::GameObject* go : talon::Engine::Get().scene().objects()) {
        if (!go || go->destroyRequested()) continue;
        const talon::Transform* t = go->transform();
        if (!Finite(t->localPosition()) || !Finite(t->localRotation()) || !Finite(t->localScale())) {
            Fail("the transform of \"" + talon::PathOf(go) + "\" is not finite");
            return;
        }
    }
}

long long SoakMonitor::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts in pages, hence the multiplication.
    return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

long long SoakMonitor::HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps separately are missing from uordblks, so hblkhd is added.
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

void SoakMonitor::SampleMemory(double elapsed, double total) {
    const long long resident = ResidentBytes();
    RecordMemory(elapsed, total, resident);
    if (elapsed >= nextPrint_) {
        std::fprintf(stderr, "soak: memory at %s s: resident %s MB, heap in use %s MB\n", talon::FormatFixed(elapsed, 0).c_str(),
                     talon::FormatFixed(resident / 1048576.0, 1).c_str(),
                     talon::FormatFixed(HeapInUseBytes() / 1048576.0, 1).c_str());
        // Steps from the previous due time, not from elapsed, so late samples do not shift the
        // schedule.
        nextPrint_ += printEvery_;
    }
}

// The memory of a stretch of the run is the most it held then: what is resident at one instant
// depends on the scene loaded at that instant (the menu holds half of what the island does).
void SoakMonitor::RecordMemory(double elapsed, double total, long long bytes) {
    // A 600 s run compares its first and last 60 s, a 40 s run its first and last 10 s.
    const double window = std::min(60.0, total / 4.0);
    if (elapsed <= window) baseline_ = std::max(baseline_, bytes);
    if (elapsed >= total - window) latest_ = std::max(latest_, bytes);
}

bool SoakMonitor::JudgeMemory(double total) {
    // A run of a few minutes is still warming up (every scene and mission loaded for the first
    // time) in its first stretch: it only catches memory that doubles.
    const long long allowed = total >= kFullCheckSeconds ? baseline_ / 10 : baseline_;
    // From a baseline of 200 MB, a 300 s run passes up to 220 MB and a shorter one up to 400 MB. A
    // zero baseline means no usable early sample, so nothing is judged.
    if (baseline_ == 0 || latest_ <= baseline_ + allowed) return true;
    Fail("memory grew from " + talon::FormatFixed(baselineMegabytes(), 1) + " MB in the first minute to " +
         talon::FormatFixed(latestMegabytes(), 1) + " MB in the last");
    return false;
}

void SoakMonitor::CheckMemoryAtEnd(double total) {
    // Passing total as elapsed puts this sample in the last window, so latest_ gets a reading even
    // if no earlier sample fell there.
    RecordMemory(total, total, ResidentBytes());
    JudgeMemory(total);
}
