// Puts the engine's systems into the frame for a run: input, physics, UI, audio and the
// renderer (the window's GL backend, or the null backend in a headless run).
#pragma once

#include "engine/app/Options.h"

namespace talon {

class Window;

// `window` is the open window or nullptr for a headless run.
void InstallEngineSystems(const AppOptions& options, Window* window);

}  // namespace talon
