/*
 * Registers three command-line options, then wraps the hook that runs before the first scene so
 * their values reach the feed, analytics and HTTP code.
 */
#include "game/services/ServiceOptions.h"

#include "engine/app/Options.h"
#include "engine/app/Runner.h"
#include "engine/platform/Http.h"
#include "game/services/GoogleAnalytics.h"
#include "game/services/XPR_Manager.h"

void InstallServiceOptions(talon::AppHooks& hooks) {
    talon::CommandLine::AddOption({"xpr-host", true, "URL: the cross-promotion feed's host (https://...)"});
    talon::CommandLine::AddOption({"analytics-collector", true, "URL: where analytics batches go when sending is on (https://...)"});
    talon::CommandLine::AddOption({"https-ca", true, "FILE: certificates to trust instead of the system's"});
    // The earlier hook is captured by value and called last, so hooks installed before this one
    // still run, with the settings already applied.
    auto previous = hooks.beforeFirstScene;
    hooks.beforeFirstScene = [previous](const talon::AppOptions& options) {
        auto value = [&](const char* name) {
            auto it = options.extra.find(name);
            return it == options.extra.end() ? std::string() : it->second;
        };
        XPR_Manager::HostOverride = value("xpr-host");
        GoogleAnalytics::CollectorOverride = value("analytics-collector");
        // The two overrides are assigned even when their option is absent; the certificate file is
        // set only when one was given.
        if (!value("https-ca").empty()) talon::Http::SetCaFile(value("https-ca"));
        if (previous) previous(options);
    };
}
