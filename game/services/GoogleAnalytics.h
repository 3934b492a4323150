// The analytics facade on the service object "GoogleAnalytics". Until the analytics client
// lands this records every screen, event and error it is given, so the game's reports can
// be seen in tests and in the developer log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GoogleAnalytics : public talon::Component {
public:
    struct Hit {
        std::string tracker;  // "game" or "xpr"
        std::string kind;     // "screen", "event", "error"
        std::string category, action, label;
        long long value = 0;
        bool fatal = false;
    };

    std::string AppName = "App Name Here";
    std::string PropertyID = "KR-GAME-0001";
    std::string XPRPropertyID = "KR-XPR-0001";
    int DispatchPeriod = 5;
    int SampleFrequency = 100;

    static inline talon::Ref<GoogleAnalytics> Instance;

    void LogScreen(const std::string& title);
    void XPRLogScreen(const std::string& title);
    void LogEvent(const std::string& titleCat, const std::string& titleAction, const std::string& titleLabel, int value);
    void XPRLogEvent(const std::string& titleCat, const std::string& titleAction, const std::string& titleLabel, int value);
    void LogError(const std::string& description, bool isFatal);
    void XPRLogError(const std::string& description, bool isFatal);

    const std::vector<Hit>& hits() const { return hits_; }
    void ClearHits() { hits_.clear(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void record(Hit hit);
    std::vector<Hit> hits_;
};
