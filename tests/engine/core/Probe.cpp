/*
 * Makes the test components known to the engine's type registry by name, field and method, and
 * gives tests one call that puts the engine, asset root and event log back to a known start.
 */
#include "Probe.h"

#include "engine/core/Resources.h"
#include "tests/support/TestPaths.h"

namespace probe {

TALON_REGISTER(Probe, talon::TypeBuilder<Probe>("Probe")
                          .field("id", &Probe::id)
                          .field("target", &Probe::target)
                          .field("partner", &Probe::partner)
                          .field("logUpdates", &Probe::logUpdates)
                          .method("Ping", &Probe::Ping));
TALON_REGISTER(EarlyProbe, talon::TypeBuilder<EarlyProbe>("EarlyProbe").base("Probe").priority(-100));
TALON_REGISTER(Spawner, talon::TypeBuilder<Spawner>("Spawner").base("Probe"));
TALON_REGISTER(LateProbe, talon::TypeBuilder<LateProbe>("LateProbe").base("Probe").priority(100));
TALON_REGISTER(Quiet, talon::TypeBuilder<Quiet>("Quiet"));

void Reset() {
    talon::Engine::Get().Reset();
    talon::Resources::SetAssetsRoot(std::string(kestrel_test::FixturesDir()) + "/core_assets");
    // The log is cleared last, so nothing the engine reset makes old probes record stays in it.
    Events().clear();
}

}  // namespace probe
