// Command-line settings of the services for a run: the cross-promotion feed's host, the
// analytics collector, and certificates to trust (a test server's own authority).
#pragma once

namespace talon {
struct AppHooks;
}

void InstallServiceOptions(talon::AppHooks& hooks);
