/*
 * Takes each logged screen, event or error two ways: through a tracker into the event log, and
 * through record into a bounded in-memory list. Awake connects both trackers to the one log this
 * component owns, so it must run before anything is logged. Update is the sender, with at most one
 * request in flight: it collects a finished request, waits for the period to pass and posts the
 * next batch.
 */
#include "game/services/GoogleAnalytics.h"

#include <chrono>
#include <climits>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/Utils.h"
#include "game/services/AnalyticsLog.h"

#ifndef KESTREL_ANALYTICS_COLLECTOR
// Without a configured collector, hits can leave the device only if CollectorOverride names one.
#define KESTREL_ANALYTICS_COLLECTOR ""
#endif

using talon::PlayerPrefs;

namespace {

// Seconds since 1970 and a random signed 32-bit number, once per install. The random part
// comes from the device, not the game's seeded generator, so a seeded run plays the same.
std::string NewDeviceID() {
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::random_device device;
    std::uniform_int_distribution<int> draw(INT_MIN, INT_MAX - 1);
    // For example, 1700000000 seconds and a draw of -42 give "1700000000-42"; a positive draw
    // follows with no separator.
    return std::to_string(seconds) + std::to_string(draw(device));
}

}  // namespace

// Defined here because deleting the unique_ptr's AnalyticsLog needs the complete type, which the
// header only forward-declares.
GoogleAnalytics::GoogleAnalytics() = default;
GoogleAnalytics::~GoogleAnalytics() = default;

void GoogleAnalytics::Awake() {
    // The first component to wake becomes the shared one and alone opens the log; a second one has
    // a null log, so its trackers drop their hits.
    if (!Instance) Instance = this;
    if (BundleID.empty()) BundleID = Config::BundleID;
    if (!PlayerPrefs::HasKey(StoredKeys::DeviceID)) PlayerPrefs::SetString(StoredKeys::DeviceID, NewDeviceID());
    clientID = PlayerPrefs::GetString(StoredKeys::DeviceID);
    // The event log lives beside the stored settings; a run without a store keeps it in memory.
    if (Instance.get() == this)
        log_ = std::make_unique<AnalyticsLog>(PlayerPrefs::IsOpen() ? talon::PersistentDataPath() / "analytics-events.jsonl"
                                                                    : std::filesystem::path());
    // Pairs of pointers let the loop fill the members themselves. The uid becomes each tracker's
    // userId, which decides sampling.
    for (auto [tracker, code] : {std::pair{&XPRMobileTracker, &XPRPropertyID}, std::pair{&MobileTracker, &PropertyID}}) {
        tracker->trackingCode = *code;
        tracker->appName = AppName;
        tracker->bundleId = BundleID;
        tracker->appVersion = AppVersion;
        tracker->dispatchPeriod = DispatchPeriod;
        tracker->sampleFrequency = SampleFrequency;
        tracker->Initialize(log_.get());
        tracker->Set("&uid", clientID);
    }
}

void GoogleAnalytics::Start() { LogScreen("Start"); }

void GoogleAnalytics::OnDestroy() {
    // Destroying a second component must not clear the reference to the shared one.
    if (Instance.get() == this) Instance = nullptr;
}

// Keeps the hit even when the tracker dropped it, for instance through sampling. The log line is
// built first, because the hit is moved from afterwards.
void GoogleAnalytics::record(Hit hit) {
    if (Config::DEBUG) Utils::Log("analytics " + hit.tracker + " " + hit.kind + " : " + hit.category + " / " + hit.action + " / " + hit.label);
    hits_.push_back(std::move(hit));
    while (hits_.size() > kMaxRecentHits) hits_.pop_front();
}

void GoogleAnalytics::LogScreen(const std::string& title) {
    MobileTracker.SendScreen(title);
    record({"game", "screen", title, "", "", 0, false});
}
void GoogleAnalytics::XPRLogScreen(const std::string& title) {
    XPRMobileTracker.SendScreen(title);
    record({"xpr", "screen", title, "", "", 0, false});
}
void GoogleAnalytics::LogEvent(const std::string& c, const std::string& a, const std::string& l, int value) {
    MobileTracker.SendEvent(c, a, l, value);
    record({"game", "event", c, a, l, value, false});
}
void GoogleAnalytics::XPRLogEvent(const std::string& c, const std::string& a, const std::string& l, int value) {
    XPRMobileTracker.SendEvent(c, a, l, value);
    record({"xpr", "event", c, a, l, value, false});
}
void GoogleAnalytics::LogError(const std::string& description, bool isFatal) {
    MobileTracker.SendException(description, isFatal);
    record({"game", "error", description, "", "", 0, isFatal});
}
void GoogleAnalytics::XPRLogError(const std::string& description, bool isFatal) {
    XPRMobileTracker.SendException(description, isFatal);
    record({"xpr", "error", description, "", "", 0, isFatal});
}

void GoogleAnalytics::SetOnTracker(const std::string& field, const std::string& value) {
    XPRMobileTracker.Set(field, value);
    MobileTracker.Set(field, value);
}

// A missing setting reads as 0, so sending stays off until a 1 is stored.
bool GoogleAnalytics::IsSendingEnabled() { return PlayerPrefs::GetInt(StoredKeys::AnalyticsSending, 0) == 1; }
void GoogleAnalytics::SetSendingEnabled(bool enabled) { PlayerPrefs::SetInt(StoredKeys::AnalyticsSending, enabled ? 1 : 0); }
std::string GoogleAnalytics::CollectorURL() { return CollectorOverride.empty() ? KESTREL_ANALYTICS_COLLECTOR : CollectorOverride; }

size_t GoogleAnalytics::pendingHits() const { return log_ ? log_->size() : 0; }

void GoogleAnalytics::Update() {
    if (sending_ && sending_->isDone()) {
        // A failed batch is not dropped from the log, so its hits can go out with a later
        // dispatch.
        if (sending_->succeeded())
            log_->DropFront(sendingCount_);
        else
            talon::Log::Warning("analytics: batch not delivered (" + sending_->error() + "); kept for the next try");
        sending_.reset();
    }
    if (sending_ || !log_ || log_->size() == 0) return;
    if (talon::Time::realtimeSinceStartup < nextDispatch_) return;
    // Moved on before the sending check, so with sending off the setting is read once a period
    // instead of every frame, and switching it on may take up to a period to act. A period below 1
    // counts as 1 second.
    nextDispatch_ = talon::Time::realtimeSinceStartup + static_cast<float>(std::max(1, DispatchPeriod));
    if (IsSendingEnabled() && !CollectorURL().empty()) dispatch();
}

// Relies on Update having checked that the log exists and is not empty. With 45 hits waiting and
// none added, successful posts carry 20, 20 and 5.
void GoogleAnalytics::dispatch() {
    std::vector<nlohmann::json> batch = log_->Front(kBatchSize);
    sendingCount_ = batch.size();
    nlohmann::json body = {{"hits", batch}};
    talon::HttpLimits limits{20, 10, 10, 64u << 10};
    sending_ = talon::Http::Post(CollectorURL(), body.dump(), "application/json", limits);
}

// BundleID is not among the registered fields; Awake fills it from Config when it is empty.
TALON_REGISTER(GoogleAnalytics, talon::TypeBuilder<GoogleAnalytics>("GoogleAnalytics")
                                    .field("AppName", &GoogleAnalytics::AppName)
                                    .field("PropertyID", &GoogleAnalytics::PropertyID)
                                    .field("XPRPropertyID", &GoogleAnalytics::XPRPropertyID)
                                    .field("DispatchPeriod", &GoogleAnalytics::DispatchPeriod)
                                    .field("SampleFrequency", &GoogleAnalytics::SampleFrequency)
                                    .method("LogScreen", &GoogleAnalytics::LogScreen)
                                    .method("LogEvent", &GoogleAnalytics::LogEvent)
                                    .method("LogError", &GoogleAnalytics::LogError));
