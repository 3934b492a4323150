// The scenario steps that play input and press interface buttons: keys, fingers, mouse
// clicks, held axes, device tilt and retained-interface buttons by object path. They go
// through the scripted input source, so the game sees them as it sees a player.
#pragma once

namespace talon {

// Adds the step kinds "key", "touch", "tap", "click", "axis", "tilt", "release" and "press"
// to the scenario runner (documented in tests/scenario/README.md).
void RegisterInputScenarioSteps();

}  // namespace talon
