// The analytics facade on the service object "GoogleAnalytics": the game's tracker and the
// cross-promotion tracker. Every hit goes to a local event log beside the stored settings;
// when the player has switched sending on (Options) and a collector is configured, the log is
// sent in batches over HTTPS every DispatchPeriod seconds and what arrived is dropped. The
// hits of the run are also kept in memory (the newest kMaxRecentHits) for tests and the log.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Http.h"
#include "game/services/AnalyticsTracker.h"

class AnalyticsLog;

// Where batches go unless the run names another (--analytics-collector): set when the game is
// configured (KESTREL_ANALYTICS_COLLECTOR, given to GoogleAnalytics.cpp alone); empty sends nothing.

class GoogleAnalytics : public talon::Component {
public:
    struct Hit {
        std::string tracker;  // "game" or "xpr"
        std::string kind;     // "screen", "event", "error"
        std::string category, action, label;
        long long value = 0;
        bool fatal = false;
    };
    static constexpr size_t kMaxRecentHits = 1000;
    static constexpr size_t kBatchSize = 20;

    GoogleAnalytics();
    ~GoogleAnalytics() override;

    std::string AppName = "App Name Here";
    std::string PropertyID = "KR-GAME-0001";
    std::string XPRPropertyID = "KR-XPR-0001";
    std::string BundleID, AppVersion = "1.0";
    int DispatchPeriod = 5;
    int SampleFrequency = 100;
    std::string clientID;
    AnalyticsTracker XPRMobileTracker, MobileTracker;

    static inline talon::Ref<GoogleAnalytics> Instance;
    // A collector named for the whole run; empty: the configured one.
    static inline std::string CollectorOverride;

    void LogScreen(const std::string& title);
    void XPRLogScreen(const std::string& title);
    void LogEvent(const std::string& titleCat, const std::string& titleAction, const std::string& titleLabel, int value);
    void XPRLogEvent(const std::string& titleCat, const std::string& titleAction, const std::string& titleLabel, int value);
    void LogError(const std::string& description, bool isFatal);
    void XPRLogError(const std::string& description, bool isFatal);
    void SetOnTracker(const std::string& field, const std::string& value);
    void StartSession() {}
    void XPRStartSession() {}
    void StopSession() {}
    void XPRStopSession() {}
    void ForceDispatchHits() {}

    // The player's choice in Options: whether hits may leave the device (off by default).
    static bool IsSendingEnabled();
    static void SetSendingEnabled(bool enabled);
    static std::string CollectorURL();

    const std::deque<Hit>& hits() const { return hits_; }
    void ClearHits() { hits_.clear(); }
    // Hits waiting in the event log.
    size_t pendingHits() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void record(Hit hit);
    void dispatch();

    std::unique_ptr<AnalyticsLog> log_;
    std::shared_ptr<talon::HttpRequest> sending_;
    size_t sendingCount_ = 0;
    float nextDispatch_ = 0.0f;
    std::deque<Hit> hits_;
};
