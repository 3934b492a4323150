#include "game/autopilot/SoakMonitor.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    talon::Log::SetSink([this](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        if (line.find(" : error: ") != std::string::npos) Fail("an error in the log: " + line);
    });
}

SoakMonitor::~SoakMonitor() { talon::Log::SetSink(nullptr); }

void SoakMonitor::Fail(const std::string& why) {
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
    return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

void SoakMonitor::SampleMemory(double elapsed, double total) {
    latest_ = ResidentBytes();
    const double baselineAt = std::min(60.0, total / 4.0);
    if (baseline_ == 0 && elapsed >= baselineAt) baseline_ = latest_;
}

void SoakMonitor::CheckMemoryAtEnd(double total) {
    latest_ = ResidentBytes();
    // A run of a few minutes is still warming up (every scene and mission loaded for the first
    // time) when its baseline is taken: it only catches memory that doubles.
    const long long allowed = total >= kFullCheckSeconds ? baseline_ / 10 : baseline_;
    if (baseline_ > 0 && latest_ > baseline_ + allowed)
        Fail("memory grew from " + talon::FormatFixed(baselineMegabytes(), 1) + " MB after the first minute to " +
             talon::FormatFixed(latestMegabytes(), 1) + " MB at the end");
}
