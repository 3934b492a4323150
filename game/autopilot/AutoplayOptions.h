// The command-line side of the autoplay: --autoplay all|3,4,... plays missions with the
// autopilot instead of the frame loop, --report FILE writes the results as JSON; the exit
// code is non-zero when a listed mission was not won.
#pragma once

namespace talon {
struct AppHooks;
}

// Adds the options and takes over the run when --autoplay is given (before App::Run).
void InstallAutoplay(talon::AppHooks& hooks);
