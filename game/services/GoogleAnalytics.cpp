#include "game/services/GoogleAnalytics.h"

#include "engine/core/Registry.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

void GoogleAnalytics::Awake() {
    if (!Instance) Instance = this;
}

void GoogleAnalytics::Start() { LogScreen("Start"); }

void GoogleAnalytics::record(Hit hit) {
    if (Config::DEBUG) Utils::Log("analytics " + hit.tracker + " " + hit.kind + " : " + hit.category + " / " + hit.action + " / " + hit.label);
    hits_.push_back(std::move(hit));
}

void GoogleAnalytics::LogScreen(const std::string& title) { record({"game", "screen", title, "", "", 0, false}); }
void GoogleAnalytics::XPRLogScreen(const std::string& title) { record({"xpr", "screen", title, "", "", 0, false}); }
void GoogleAnalytics::LogEvent(const std::string& c, const std::string& a, const std::string& l, int value) {
    record({"game", "event", c, a, l, value, false});
}
void GoogleAnalytics::XPRLogEvent(const std::string& c, const std::string& a, const std::string& l, int value) {
    record({"xpr", "event", c, a, l, value, false});
}
void GoogleAnalytics::LogError(const std::string& description, bool isFatal) {
    record({"game", "error", description, "", "", 0, isFatal});
}
void GoogleAnalytics::XPRLogError(const std::string& description, bool isFatal) {
    record({"xpr", "error", description, "", "", 0, isFatal});
}

TALON_REGISTER(GoogleAnalytics, talon::TypeBuilder<GoogleAnalytics>("GoogleAnalytics")
                                    .field("AppName", &GoogleAnalytics::AppName)
                                    .field("PropertyID", &GoogleAnalytics::PropertyID)
                                    .field("XPRPropertyID", &GoogleAnalytics::XPRPropertyID)
                                    .field("DispatchPeriod", &GoogleAnalytics::DispatchPeriod)
                                    .field("SampleFrequency", &GoogleAnalytics::SampleFrequency)
                                    .method("LogScreen", &GoogleAnalytics::LogScreen)
                                    .method("LogEvent", &GoogleAnalytics::LogEvent)
                                    .method("LogError", &GoogleAnalytics::LogError));
